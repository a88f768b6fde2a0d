#!/usr/bin/env python3
"""Fails when the folders of src/ include each other in a circle or a layer reaches upwards.

Each top folder of src/ belongs to one layer (README, "Layers"); a file may include its own
folder, any folder of a lower layer and, among the subsystems, another subsystem as long as no
circle forms.
"""
import os
import re
import sys

# Bottom first. The subsystems share one layer; circles among them are checked separately.
LAYERS = [
    {"base", "db"},
    {"ui", "schema"},
    {"dialogs"},
    {"staff", "orders", "kits", "documents", "tickets", "customers", "catalogue", "folders",
     "terminals", "login"},
    {"app", "devdb"},
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.M)


def layer_of(folder):
    for i, layer in enumerate(LAYERS):
        if folder in layer:
            return i
    return None


def include_graph(src):
    graph = {}
    where = {}
    for top in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, top)):
            continue
        graph.setdefault(top, set())
        for root, _, files in os.walk(os.path.join(src, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != top and os.path.isdir(os.path.join(src, target)):
                            graph[top].add(target)
                            where.setdefault((top, target), os.path.relpath(path, os.path.dirname(src.rstrip("/")) or "."))
    return graph, where


def cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    graph, where = include_graph(src)
    problems = []
    for folder in sorted(graph):
        if layer_of(folder) is None:
            problems.append(f"src/{folder} belongs to no layer: add it to the README and to this script")
    for comp in cycles(graph):
        edges = [f"{a} -> {b} ({where[(a, b)]})" for a in comp for b in sorted(graph[a]) if b in comp]
        problems.append("include circle among " + ", ".join(comp) + ":\n    " + "\n    ".join(edges))
    for a in sorted(graph):
        for b in sorted(graph[a]):
            la, lb = layer_of(a), layer_of(b)
            if la is not None and lb is not None and lb > la:
                problems.append(f"{a} reaches up into {b} ({where[(a, b)]})")
    for p in problems:
        print("check-layers: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
