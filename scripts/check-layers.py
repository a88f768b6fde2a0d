#!/usr/bin/env python3
"""Fails when a source includes a header of a library its own library may not use.

The libraries and what each may use are declared in src/CMakeLists.txt (zv_library(<name>
DEPENDS ...)); each folder's CMakeLists.txt lists its files into one library (target_sources).
A file may include headers of its own library and of the libraries it reaches through DEPENDS.
Core libraries (every one but the screens: zv_ui, zv_dialogs, zv_*_gui) include no widget
header. Every source file under src/ belongs to exactly one library or executable.
Tests: a file under tests/<folder>/ may include the headers of the library its folder tests (the
folder's screens library where it has one) and what that library reaches. A test that drives its
subject through the running station (it includes the program's shell, app/, or the station's
fixtures) sees what the program sees; so do tests/support and the groups that test the whole
station (app, layout, ui, net).
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")
TESTS = os.path.join(ROOT, "tests")

LIBRARY = re.compile(r"zv_library\((\w+)(?:\s+DEPENDS([^)]*))?\)")
INTERFACE = re.compile(r"add_library\((\w+)\s+INTERFACE\)")
SOURCES = re.compile(r"(?:target_sources\(\s*(\w+)\s+(?:PRIVATE|INTERFACE)|add_executable\((\w+))([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.M)
WIDGET_HEADERS = re.compile(
    r"^(QtWidgets/.*|QtPrintSupport/.*|QWidget|QDialog|QMainWindow|QApplication|QAbstractButton|"
    r"QPushButton|QToolButton|QLabel|QLineEdit|QPlainTextEdit|QTextEdit|QComboBox|QCheckBox|"
    r"QRadioButton|QTableView|QTreeView|QListView|QHeaderView|QAbstractItemView|QStyledItemDelegate|"
    r"QLayout|QBoxLayout|QVBoxLayout|QHBoxLayout|QGridLayout|QFormLayout|QStackedWidget|QTabWidget|"
    r"QScrollArea|QFrame|QGroupBox|QMessageBox|QSpinBox|QDoubleSpinBox|QDateEdit|QStyle|QPrinter|"
    r"QPrintDialog|QSplitter|QProgressBar|QScrollBar)$")
GUI_LIBS = re.compile(r"^zv_(ui|dialogs|\w+_gui)$")
# The groups that drive the whole station see everything.
WHOLE_STATION = {"support", "app", "layout", "ui", "net"}
STATION_TEST = re.compile(r"^(app/|orders_screen/ScreenFixture\.h$|documents/DocFixture\.h$)")
# Tests that prove their subject together with another subsystem, as the program joins them.
TEST_ALSO = {
    # the last upgrade step is proven by what users and sellers can do with its passwords
    "tests/schema/UpgradeTest.cpp": {"zv_staff"},
    # a journal is restored with a kit line whose exchanges the kits subsystem checks
    "tests/orders/DiarioTest.cpp": {"zv_kits"},
    # the engine is run with the functions the documents register for a ticket
    "tests/tickets/test_motor.cpp": {"zv_documents"},
    # the test world built on a strict ERP is read back through the station's price code
    "tests/devdb/test_tool.cpp": {"zv_orders"},
}
TEST_SUBJECT = {"orders_screen": "zv_orders_gui", "db": "zv_db", "devdb": "devdb"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def libraries():
    deps = {}
    text = strip_comments(read(os.path.join(SRC, "CMakeLists.txt")))
    for name, depends in LIBRARY.findall(text):
        deps[name] = {d for d in (depends or "").split() if d.startswith("zv_")}
    for name in INTERFACE.findall(text):
        deps.setdefault(name, set())
    # Interface libraries' own links, e.g. zv_messages.
    for m in re.finditer(r"target_link_libraries\((\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)([^)]*)\)", text):
        if m.group(1) in deps:
            deps[m.group(1)] |= {d for d in m.group(2).split() if d.startswith("zv_")}
    return deps


def closure(deps, lib):
    seen, todo = set(), [lib]
    while todo:
        x = todo.pop()
        if x in seen:
            continue
        seen.add(x)
        todo.extend(deps.get(x, ()))
    return seen


def file_owners():
    owner = {}
    for root, _, files in os.walk(SRC):
        if "CMakeLists.txt" not in files:
            continue
        text = strip_comments(read(os.path.join(root, "CMakeLists.txt")))
        for m in SOURCES.finditer(text):
            target = m.group(1) or m.group(2)
            for f in m.group(3).split():
                if f.endswith((".h", ".cpp")):
                    owner[os.path.normpath(os.path.join(root, f))] = target
    return owner


def main():
    deps = libraries()
    owner = file_owners()
    # devdb and the program are executables: what they link.
    deps.setdefault("devdb", {"zv_schema", "zv_db"})
    deps.setdefault("ZorvanVelquor", {"zv_app_gui"})
    problems = []

    def header_owner(inc):
        path = os.path.normpath(os.path.join(SRC, inc))
        return owner.get(path), os.path.exists(path)

    for root, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.normpath(os.path.join(root, name))
            rel = os.path.relpath(path, ROOT)
            lib = owner.get(path)
            if lib is None:
                problems.append(f"{rel} is in no library: list it in its folder's CMakeLists.txt")
                continue
            allowed = closure(deps, lib)
            core = not GUI_LIBS.match(lib) and lib not in ("ZorvanVelquor",)
            for kind, inc in INCLUDE.findall(read(path)):
                if kind == "<":
                    if core and WIDGET_HEADERS.match(inc):
                        problems.append(f"{rel} ({lib}, no widgets) includes <{inc}>")
                    continue
                target, exists = header_owner(inc)
                if not exists:
                    continue  # a header beside the file, or generated
                if target is None:
                    problems.append(f"{rel} includes {inc}, which is in no library")
                elif target not in allowed:
                    problems.append(f"{rel} ({lib}) includes {inc} ({target}), which {lib} may not use")

    everything = set(deps)
    for root, _, files in os.walk(TESTS):
        top = os.path.relpath(root, TESTS).split(os.sep)[0]
        if top in WHOLE_STATION or top == ".":
            continue
        subject = TEST_SUBJECT.get(top)
        if subject is None:
            subject = f"zv_{top}_gui" if f"zv_{top}_gui" in deps else f"zv_{top}"
        if subject not in deps:
            problems.append(f"tests/{top} tests no library: name its subject in scripts/check-layers.py")
            continue
        allowed = closure(deps, subject)
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, ROOT)
            includes = INCLUDE.findall(read(path))
            if any(k == '"' and STATION_TEST.match(i) for k, i in includes):
                continue
            seen = set(allowed)
            for extra in TEST_ALSO.get(rel, ()):
                seen |= closure(deps, extra)
            for kind, inc in includes:
                if kind == "<":
                    continue
                target, exists = header_owner(inc)
                if exists and target is not None and target not in seen and target in everything:
                    problems.append(f"{rel} (tests of {subject}) includes {inc} ({target})")

    for p in problems:
        print("check-layers: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
