#include "base/AppError.h"

#include "base/Platform.h"
#include "db/Error.h"

#include <cstdio>
#include <new>

#include <typeinfo>

namespace base {

QString errorText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& x) {
        if (x.connectionLost())
            return QStringLiteral("Se perdió la conexión con la base de datos.\n\n") + x.message();
        // The server's own text is English and technical: say first, in the user's words, what
        // failed. The data layer's own messages and the errors that word their own sentence
        // (subclasses) are already written for the user.
        const bool delServidor = x.gdsCode() != 0 || x.sqlCode() != 0;
        if (delServidor && typeid(x) == typeid(db::Error))
            return QStringLiteral(
                       "La base de datos no pudo completar la operación. El servidor respondió:\n\n") +
                   x.message();
        return x.message();
    } catch (const AppError& x) {
        return x.message();
    } catch (const std::bad_alloc& x) {
        std::fprintf(stderr, "Zorvan Velquor: %s\n", x.what());
        return QStringLiteral("No hay memoria suficiente para completar la operación.");
    } catch (const std::exception& x) {
        // The standard library's texts (a range check, a file system call) are English for
        // programmers: the detail goes to the error output, the user gets a sentence.
        if (platform::typeName(typeid(x)).startsWith(QLatin1String("std::"))) {
            std::fprintf(stderr, "Zorvan Velquor: %s: %s\n", qPrintable(platform::typeName(typeid(x))),
                         x.what());
            return kErrorInterno;
        }
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

} // namespace base
