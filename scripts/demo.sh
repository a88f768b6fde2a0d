#!/usr/bin/env bash
# Opens the station on the embedded demo databases:
#   .demo/datos        ERP system database and the companies DEMO, NORTE and SUR (devdb);
#                      NORTE comes with the module set up, DEMO and SUR without it
#   .demo/programdata  application-data folder with the demo connection profile
#   .demo/home         the station folder: CONFIG.INI and the ticket templates, which the
#                      program fills in at start like any home (a template changed in the
#                      designer stays)
# and a cups-pdf print queue "ZorvanDemo" (scripts/print-queue.sh), the printer of NORTE's
# terminal "Caja Norte 1": its tickets land as PDF files in ~/PDF of the user at the station.
# The station starts at the login with the profile "Demo" selected.
# Usage: scripts/demo.sh [--reset]   (--reset builds the demo databases again)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
demo="$root/.demo"

scripts/setup.sh
scripts/build.sh

datos="$demo/datos"
if [ "${1:-}" = "--reset" ] || [ ! -f "$datos/System/Config.fdb" ]; then
  mkdir -p "$datos"
  build/src/devdb/devdb --dir "$datos" --ready-norte
fi

# The demo printer stays after the demo, like any printer of the machine.
printer=ZorvanDemo
if scripts/print-queue.sh start "$printer" >/dev/null; then
  printer_ok=1
else
  printer_ok=""
fi

guide() {
  echo "Empresa NORTE: lista para tomar pedidos (usuario SYSDBA; el motor incrustado acepta cualquier contraseña)."
  echo "  Usuario del módulo: ADMIN, clave 1234 (todos los permisos)."
  echo "  Claves de vendedor: Ana López 1111, Bruno Martínez 2222, Carla Hernández 3333, Daniel Pérez 4444"
  echo "  (la venta no las pide; para pedirlas: Configuracion > Preferencia del modulo >"
  echo "  \"Solicitar clave vendedor al iniciar venta\")."
  if [ -n "$printer_ok" ]; then
    echo "  La terminal \"Caja Norte 1\" imprime sus tickets en la impresora PDF \"$printer\":"
    echo "  cada orden guardada deja su ticket en $HOME/PDF (Reimprimir lo vuelve a generar)."
  else
    echo "  No se pudo crear la impresora PDF \"$printer\" (hace falta CUPS con cups-pdf):"
    echo "  la terminal \"Caja Norte 1\" avisará que su impresora no está instalada."
  fi
  echo "  Las otras terminales no imprimen (impresora NINGUNA): muestran el folio."
  echo "Empresa DEMO: muestra el primer arranque (instalación del módulo, preferencias y folders)."
  echo "Empresa SUR: sin el módulo, como DEMO."
  echo "Si NORTE no está lista (datos de una versión anterior): scripts/demo.sh --reset"
}

# The profile: local access, the data folder as the embedded engine sees it.
programdata="$demo/programdata"
mkdir -p "$programdata/Microsip" "$demo/home"
xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
folder=$(printf '%s/' "$datos" | xml_escape)
cat > "$programdata/Microsip/ProgramData.xml" <<XML
<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<ProgramData>
  <LocalMachine>
    <Software>
      <Microsip>
        <Conexiones>
          <Demo>
            <Tipo_de_acceso>1</Tipo_de_acceso>
            <Nombre_del_servidor></Nombre_del_servidor>
            <Protocolo>0</Protocolo>
            <Directorio_de_datos>$folder</Directorio_de_datos>
          </Demo>
        </Conexiones>
      </Microsip>
    </Software>
  </LocalMachine>
</ProgramData>
XML

# The first profile of the list is the one selected at login.
ini="$demo/home/CONFIG.INI"
if [ -f "$ini" ] && grep -q '^Conexion=' "$ini"; then
  sed -i 's/^Conexion=.*/Conexion=0/' "$ini"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla (DISPLAY no está definido): la estación no se abre."
  guide
  echo "Carpeta de la demostración: $demo"
  echo "  datos:        $datos/"
  echo "  perfil:       $programdata/Microsip/ProgramData.xml"
  echo "  CONFIG.INI:   $ini"
  echo "Con pantalla: ZV_PROGRAMDATA=\"$programdata\" build/src/app/ZorvanVelquor --home \"$demo/home\" --embedded"
  exit 0
fi

guide
# --embedded: the demo's local folder is opened by the embedded engine, which checks no
# password; without it a local folder goes through this machine's Firebird server.
ZV_PROGRAMDATA="$programdata" exec build/src/app/ZorvanVelquor --home "$demo/home" --embedded
