"""Writing generated files so that the build system redoes only what depends on a real change."""

from pathlib import Path


def write_if_changed(path, content):
    """Writes text or bytes to `path`, leaving the file and its time alone when it already holds them."""
    path = Path(path)
    data = content.encode() if isinstance(content, str) else bytes(content)
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
