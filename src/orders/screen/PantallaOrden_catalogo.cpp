// "Buscar en catalogo": the chosen key is looked up as if it had been typed.
#include "orders/screen/PantallaOrden.h"

void PantallaOrden::BuscarEnCatalogo1Click() {
    if (!deps_.ordenesActivas || !deps_.BuscarCatalogo)
        return;
    BuscarEnCatalogoClave(deps_.BuscarCatalogo());
}
