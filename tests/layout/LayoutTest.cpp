// At the station's 1024 x 768, every screen filled with the longest texts the ERP allows shows
// them whole, and a finger can hit every control on it.
#include "Revision.h"

using layout::Pantallas;

TEST_P(Pantallas, NadaCortadoYTodoADedo) {
    correr();
}

#define ZV_ESCENAS(grupo, escenas)                                                                           \
    INSTANTIATE_TEST_SUITE_P(grupo, Pantallas, ::testing::ValuesIn(layout::escenas()), layout::nombreDeEscena)

ZV_ESCENAS(Dialogos, escenasDialogos);
ZV_ESCENAS(Inicio, escenasInicio);
ZV_ESCENAS(Terminales, escenasTerminales);
ZV_ESCENAS(Personal, escenasPersonal);
ZV_ESCENAS(Folders, escenasFolders);
ZV_ESCENAS(Busquedas, escenasBusquedas);
ZV_ESCENAS(Juegos, escenasJuegos);
ZV_ESCENAS(Documentos, escenasDocumentos);
