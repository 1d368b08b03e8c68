"""Writing the tools' output files. A file is written beside its place and then put there,
replacing whatever stood at the path: a copy of the tree whose files are links (`cp -rs`) or
hard links (`cp -al`) to another checkout gets files of its own, and never writes through
into that checkout; a run stopped half way leaves the previous file whole."""

import os
import tempfile
from pathlib import Path


def replace_file(path, data):
    """Puts `data` (bytes or text) as the file at `path`, making its folder if need be."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    fd, temporary = tempfile.mkstemp(dir=path.parent, prefix=f".{path.name}.")
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
