#!/usr/bin/env python3
"""Checks that includes point down the layers.

Each folder may include itself and the folders listed for it (the layers below it). The
report-domain folders share one level and may include one another. Test code (tests, fuzz
targets, benchmarks, fixtures) may reach any layer to build its fixtures. Prints every
upward include and exits 1 when there is one.
"""
import pathlib
import re
import sys

PLATFORM = {
    "platform/values": set(),
    "platform/runtime": {"platform/values"},
    "platform/sys": {"platform/runtime", "platform/values"},
    "platform/expr": {"platform/runtime", "platform/values"},
    "platform/print": {"platform/runtime", "platform/sys", "platform/values"},
    "platform/term": {"platform/runtime", "platform/sys", "platform/values"},
    "platform/table": {"platform/expr", "platform/sys", "platform/runtime", "platform/values"},
    "platform/xlsx": {"platform/runtime", "platform/sys", "platform/values"},
}
DOMAIN = ["domain", "companies", "tables", "returns", "output", "documents", "filing", "tools"]
ALLOWED = dict(PLATFORM)
ALLOWED["foundation"] = set(PLATFORM)
ALLOWED["ui"] = ALLOWED["foundation"] | {"foundation"}
ALLOWED["shell"] = ALLOWED["ui"] | {"ui"}
for folder in DOMAIN:
    ALLOWED[folder] = ALLOWED["shell"] | {"shell"} | set(DOMAIN)
ALLOWED["app"] = ALLOWED["shell"] | {"shell"} | set(DOMAIN)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TEST_CODE = re.compile(r"(_test\.cpp|_fuzz\.cpp|_bench\.cpp|fixture\.h|/test_[^/]*\.h)$|/testprog/")


def layer_of(path):
    """The layer a repository path belongs to, or None outside the layered folders."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if parts[0] in ALLOWED else None


def upward_includes(root):
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp", ".inc") or not source.is_file():
            continue
        rel = source.relative_to(root).as_posix()
        if rel.startswith(("build", "demo", ".git")) or TEST_CODE.search("/" + rel):
            continue
        own = layer_of(rel)
        if own is None:
            continue
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and target != own and target not in ALLOWED[own]:
                yield f"{rel}:{number}: {own} includes {match.group(1)} from {target}, a layer above it"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(upward_includes(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
