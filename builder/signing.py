"""The RSA key with which the reference board's ROM images are signed. OpenSSL does the mathematics."""

import subprocess
from pathlib import Path
from uuid import UUID

from builder.errors import BuildError

PUBLIC_KEY_FILE = UUID("B6D0F3A8-41E7-4C92-8B35-0A7E9C54D2F1")
SIGNATURE_SIZE = 256


def _openssl(*arguments, given=b""):
    result = subprocess.run(["openssl", *arguments], input=given, capture_output=True, check=False)
    if result.returncode != 0:
        raise BuildError(f"openssl {arguments[0]}: {result.stderr.decode().splitlines()[0]}")
    return result.stdout


def generate_key(key: Path):
    key.parent.mkdir(parents=True, exist_ok=True)
    _openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", f"rsa_keygen_bits:{8 * SIGNATURE_SIZE}", "-out", key)


def public_modulus(key: Path) -> bytes:
    text = _openssl("rsa", "-in", key, "-noout", "-modulus", "-text").decode()
    modulus = bytes.fromhex(text.partition("Modulus=")[2])
    if len(modulus) != SIGNATURE_SIZE or "publicExponent: 65537 " not in text:
        raise BuildError(f"{key} must be an RSA key of {8 * SIGNATURE_SIZE} bits with the exponent 65537")
    return modulus


def sign(key: Path, data: bytes) -> bytes:
    return _openssl("dgst", "-sha256", "-sign", key, given=data)
