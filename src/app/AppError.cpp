/*
 * Keeps a one-way process-wide flag that the program is ending, and turns a captured exception
 * into text: the message of db::Error or AppError, else what() as UTF-8, else a fixed text.
 */
#include "app/AppError.h"

#include "db/Error.h"

namespace app {
namespace {
bool gEnd = false;
}

bool endRequested() {
    return gEnd;
}
void setEndRequested() {
    gEnd = true;
}

QString errorText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& x) {
        return x.message();
    } catch (const AppError& x) {
        return x.message();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

} // namespace app
