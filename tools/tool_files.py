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
    try:
        fd, temporary = tempfile.mkstemp(dir=path.parent, prefix=f".{path.name}.")
    except PermissionError:
        # A folder that takes no new file (a copy made read-only but for its files): the file
        # is rewritten where it stands, as long as it lets itself be.
        if not path.is_file() or path.is_symlink() or not os.access(path, os.W_OK):
            raise PermissionError(f"cannot write {path}: its folder and the file refuse writes") from None
        path.write_bytes(data)
        return
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
