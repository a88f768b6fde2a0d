// Folders: the folder list with the longest folder names, a folder's articles and the dialog
// that adds them, with line groups, lines and articles named at the ERP's length.
#include "Escena.h"

#include "folders/screens/FoldersFixture.h"
#include "support/Controles.h"
#include "support/Peek.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace layout {
namespace {

// Ids from 980000 on: a group, a line, 12 articles (keys at their length) and a folder named at
// the column's length holding them.
constexpr int kGrupo = 980001, kLinea = 980011, kFolder = 980021, kArticulo = 980101;

// The folder's name comes from this one call, both when inserting and when picking it from the
// list, so findText meets the same text.
QString nombreFolder(db::Database& d) {
    return largoDe(d, QStringLiteral("ZORVAN_OVT_FOLDERS"), QStringLiteral("NOMBRE"), 1);
}

// Rows go in reference order: group, line in the group, folder, then each article in the line, its
// key and, for some, its folder row.
void llenar(db::Database& d) {
    const auto exec = [&](const QString& sql, const QVariantMap& p) { zvtest::exec(d, sql, p); };
    exec(QStringLiteral("insert into GRUPOS_LINEAS (GRUPO_LINEA_ID, NOMBRE) values (:I, :N)"),
         {{QStringLiteral("I"), kGrupo},
          {QStringLiteral("N"), largoDe(d, QStringLiteral("GRUPOS_LINEAS"), QStringLiteral("NOMBRE"), 1)}});
    exec(QStringLiteral(
             "insert into LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE, GRUPO_LINEA_ID) values (:I, :N, "
             ":G)"),
         {{QStringLiteral("I"), kLinea},
          {QStringLiteral("N"), largoDe(d, QStringLiteral("LINEAS_ARTICULOS"), QStringLiteral("NOMBRE"), 1)},
          {QStringLiteral("G"), kGrupo}});
    exec(QStringLiteral(
             "insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) values (:I, :N, 1)"),
         {{QStringLiteral("I"), kFolder}, {QStringLiteral("N"), nombreFolder(d)}});
    // With two arguments largoDe gives the column's length; largo then builds each article's name
    // with seed i and its key with seed i + 5.
    const int n = largoDe(d, QStringLiteral("ARTICULOS"), QStringLiteral("NOMBRE"));
    const int c = largoDe(d, QStringLiteral("CLAVES_ARTICULOS"), QStringLiteral("CLAVE_ARTICULO"));
    for (int i = 0; i < 12; ++i) {
        const QVariantMap p{{QStringLiteral("I"), kArticulo + i},
                            {QStringLiteral("N"), largo(n, i)},
                            {QStringLiteral("C"), largo(c, i + 5)},
                            {QStringLiteral("L"), kLinea},
                            {QStringLiteral("F"), kFolder}};
        exec(QStringLiteral(
                 "insert into ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) values (:I, :N, :L)"),
             p);
        // The key row reuses the article's id as its own and takes the lowest role id in
        // ROLES_CLAVES_ARTICULOS.
        exec(QStringLiteral(
                 "insert into CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, "
                 "ROL_CLAVE_ART_ID) select :I, :C, :I, min(ROL_CLAVE_ART_ID) from ROLES_CLAVES_ARTICULOS"),
             p);
        // Only i 0 to 7, articles 980101 to 980108, enter the folder; 980109 to 980112 stay out.
        // The search below uses seed 8, the seed of 980109's name.
        if (i < 8)
            exec(QStringLiteral(
                     "insert into ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, "
                     "ARTICULO_ID) values (:I, :F, :I)"),
                 p);
    }
}

void folders(const Mirar& mirar) {
    fldtest::Screens s(fldtest::companyDb(fldtest::company(QStringLiteral("layout-folders"))));
    llenar(*s.ibBd);
    TfrmFolders& f = s.folders;
    // Buttons are found as QAbstractButton, so push buttons and the rLinea and rArticulo radio
    // buttons share one lookup.
    const auto boton = [](QWidget& pantalla, const char* nombre) {
        return zvtest::control<QAbstractButton>(pantalla, QString::fromLatin1(nombre));
    };
    // Pushed before showModal, this responder drives the screen: it switches to tabFoldArt and
    // picks the folder by name; a name missing from the list gives -1 and leaves no folder chosen.
    ui::pushResponder([&](QDialog& d) {
        mirar(d, QStringLiteral("TfrmFolders"));
        zvtest::control<QTabWidget>(f, QStringLiteral("pgcFolders"))
            ->setCurrentWidget(zvtest::control<QWidget>(f, QStringLiteral("tabFoldArt")));
        auto* lista = zvtest::control<QComboBox>(f, QStringLiteral("dbFolders"));
        lista->setCurrentIndex(lista->findText(nombreFolder(*s.ibBd)));
        mirar(d, QStringLiteral("TfrmFolders-articulos"));
        // The dialog that adds articles, on each of its lists.
        ui::pushResponder([&](QDialog& a) {
            mirar(a, QStringLiteral("TfrmFolderAddArt-grupos"));
            boton(s.addArt, "rLinea")->click();
            mirar(a, QStringLiteral("TfrmFolderAddArt-lineas"));
            boton(s.addArt, "rArticulo")->click();
            // Located by the start of a long name, so that the long names are in view.
            // One of those not in the folder.
            zvtest::control<QLineEdit>(s.addArt, QStringLiteral("edLocaliza"))->setText(largo(15, 8));
            // The search runs through edLocalizaKeyPress, called directly once the text is set.
            s.addArt.edLocalizaKeyPress();
            mirar(a, QStringLiteral("TfrmFolderAddArt-articulos"));
            boton(s.addArt, "btnTeclado")->setChecked(true);
            mirar(a, QStringLiteral("TfrmFolderAddArt-teclado"));
            boton(s.addArt, "btnTeclado")->setChecked(false);
            boton(s.addArt, "btnCerrar")->click();
        });
        // The responder pushed above closes the add dialog with its btnCerrar; then the folders
        // screen's own btnCerrar closes it too.
        boton(f, "btnAddArtFolder")->click();
        boton(f, "btnCerrar")->click();
    });
    ui::showModal(f);
}

} // namespace

std::vector<Escena> escenasFolders() {
    return {{QStringLiteral("TfrmFolders"), folders}};
}

} // namespace layout
