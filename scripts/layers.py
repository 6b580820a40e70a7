#!/usr/bin/env python3
"""The project's layers from the build's own target graph (cmake --graphviz).

Checks that every link between the project's targets points down the
layers, and with --svg FILE draws them (needs Graphviz's dot). With
--compare COMMITTED DRAWN it checks that a committed picture shows what a
fresh drawing shows: the same targets, links and layers, wherever dot
placed them.
Usage: layers.py [--svg FILE] | --compare COMMITTED DRAWN   (from the source tree)
"""
import html
import re
import subprocess
import sys
import tempfile

# Top to bottom; a target may link only targets of a lower layer.
LAYERS = [
    ("app/", ["k731z"]),
    ("palette/qt/", ["k731_palette_qt"]),
    ("settings/qt/", ["k731_settings_qt"]),
    ("platform/qt/, palette/session/", ["k731_qt", "k731_palette_session"]),
    ("settings/editing/, palette/files/", ["k731_settings_editing", "k731_palette_files"]),
    ("store/, text/, platform/os/", ["k731_store", "k731_text", "k731_os"]),
]
RANK = {target: depth for depth, (_, targets) in enumerate(LAYERS) for target in targets}
QT_FREE = {"k731_palette_session", "k731_settings_editing", "k731_palette_files", "k731_store", "k731_text",
           "k731_os"}


def project_links():
    with tempfile.TemporaryDirectory() as build:
        subprocess.run(["cmake", "-S", ".", "-B", build, "-G", "Ninja", "-DK731_TESTS=OFF",
                        f"--graphviz={build}/targets.dot"], check=True, stdout=subprocess.DEVNULL)
        dot = open(f"{build}/targets.dot", encoding="utf-8").read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot))
    links = set()
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot):
        links.add((names[source], names[target]))
    return links


def faults(links):
    found = []
    for source, target in sorted(links):
        if source in RANK and target in RANK and RANK[source] >= RANK[target]:
            found.append(f"{source} links {target}, which is not below it")
        if source in QT_FREE and target.startswith("Qt6::"):
            found.append(f"{source} is Qt-free but links {target}")
    return found


def draw(links, path):
    lines = ["digraph layers {", '  rankdir=TB; node [shape=box, fontname="sans", fontsize=11];',
             '  edge [color="#555555"];']
    for depth, (folders, targets) in enumerate(LAYERS):
        lines.append(f'  subgraph cluster_{depth} {{ label="{folders}"; fontname="sans"; fontsize=10; '
                     'style=rounded; color="#999999";')
        for target in targets:
            fill = "#e8f0e8" if target in QT_FREE else "#e8ecf8"
            lines.append(f'    "{target}" [style=filled, fillcolor="{fill}"];')
        lines.append("  }")
    for source, target in sorted(links):
        if source in RANK and target in RANK:
            lines.append(f'  "{source}" -> "{target}";')
    lines.append("}")
    subprocess.run(["dot", "-Tsvg", "-o", path], input="\n".join(lines), text=True, check=True)


def content(path):
    """What a picture shows: its nodes, edges and clusters, and their labels."""
    svg = open(path, encoding="utf-8").read()
    return sorted(html.unescape(text) for text in re.findall(r"<(?:title|text)[^>]*>([^<]*)</", svg))


def compare(committed, drawn):
    try:
        old, new = content(committed), content(drawn)
    except FileNotFoundError as missing:
        print(f"layers: {missing.filename} is missing (the build draws it with Graphviz's dot)")
        return 1
    if old == new:
        print(f"layers: {committed} shows the targets as they are")
        return 0
    for item in sorted(set(new) - set(old)):
        print(f"layers: {committed} lacks {item}")
    for item in sorted(set(old) - set(new)):
        print(f"layers: {committed} shows {item}, which the targets no longer have")
    print(f"layers: {committed} differs from the targets; take the build's drawing: cp {drawn} {committed}")
    return 1


def main():
    if "--compare" in sys.argv:
        at = sys.argv.index("--compare")
        return compare(sys.argv[at + 1], sys.argv[at + 2])
    links = project_links()
    problems = faults(links)
    for problem in problems:
        print(f"layers: {problem}")
    if "--svg" in sys.argv:
        draw(links, sys.argv[sys.argv.index("--svg") + 1])
    if problems:
        return 1
    print("layers: every link points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
