#pragma once

#include <QString>

// What an Ed25519 signature says about a file, checked against the company's public key.
enum class Signature {
  Valid,
  Invalid,     // missing, malformed, or made by another key or for other bytes
  KeyMissing,  // the public key file is missing or holds no Ed25519 public key
};

// The signature file holds the raw 64 bytes that `openssl pkeyutl -sign -rawin` writes
// (scripts/sign-update); the key file a PEM public key ("BEGIN PUBLIC KEY").
Signature checkSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyPath);
