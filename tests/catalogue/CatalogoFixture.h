#pragma once

#include "catalogue/TfrmBuscarCatalogo.h"
#include "orders_screen/ScreenFixture.h"

#include <QStringList>

// The order screen's company with articles of every kind the catalogue search meets (their
// names all contain "xoco", which nothing else in the company does), and a station whose
// "Buscar en catalogo" goes through the real search dialog.
namespace cattest {

// Once per process: the articles below, committed.
//   XPD-1, XPD-2  "Xocopan dulce"          two keys of one article
//   XAM           "Xocolate amargo"
//   XBAR          "Barra XOCOLATL"
//   XNOS          "Xoconostle en almíbar"
//   XSP           "Xocotamal sin precio"   no price in the terminal's list
//   XBJ           "Xocobaja"               status 'B'
//   XGEM          "Xoco gemelo A", "Xoco gemelo B": one key, two articles
//   XPCT          "Xoco 50% menos"
//   XUND, XESP    "Xoco_raro", "Xoco raro"
void prepara();

struct Estacion {
    explicit Estacion(scrtest::Opciones o = {});

    scrtest::Estacion s;
    TfrmBuscarCatalogo frm;
};

// Every row of the dialog's list as "key|name|reason" (reason empty for an available row).
QStringList filas(TfrmBuscarCatalogo& d);
// Waits until the list shows the newest search's first page (or its failure).
void espera(TfrmBuscarCatalogo& d);

} // namespace cattest
