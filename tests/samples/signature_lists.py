"""Seeds for the signature list fuzz target."""

import struct
import sys
from pathlib import Path
from uuid import UUID

X509 = UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
RSA2048 = UUID("3C5766E8-269C-4E34-AA14-ED776E85B3B6")


def signature_list(kind, keys, header=b""):
    signatures = b"".join(bytes(16) + key for key in keys)
    sizes = (28 + len(header + signatures), len(header), len(signatures) // max(len(keys), 1))
    return kind.bytes_le + struct.pack("<3I", *sizes) + header + signatures


def main(root):
    folder = root / "signature_list"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "certificate").write_bytes(signature_list(X509, [b"certificate"]))
    (folder / "several").write_bytes(signature_list(X509, []) + signature_list(RSA2048, [b"one", b"two"], b"header"))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
