/*
 * Verifies a detached Ed25519 signature over a whole file with OpenSSL. checkSignature first loads
 * the public key through readPublicKey, so an unusable key is reported as KeyMissing before the
 * signature or the file is looked at. Each later failure, from an unopenable file to a mismatch,
 * ends as Invalid.
 */
#include "launcher/signed_file.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

constexpr qsizetype kSignatureBytes = 64;
// A PEM public key is about a hundred bytes; anything far larger is not one.
constexpr qint64 kLargestKeyFile = 16 * 1024;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

std::unique_ptr<EVP_PKEY, KeyDeleter> readPublicKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKeyFile)
    return nullptr;
  // The BIO reads these bytes in place, so `pem` must outlive `bio`.
  const QByteArray pem = file.readAll();
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
  if (!bio)
    return nullptr;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  // A well-formed PEM key of another type, such as RSA, counts as missing too.
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
    return nullptr;
  return key;
}

}  // namespace

Signature checkSignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyPath) {
  const auto key = readPublicKey(publicKeyPath);
  if (!key)
    return Signature::KeyMissing;
  QFile signatureFile(signaturePath);
  if (!signatureFile.open(QIODevice::ReadOnly) || signatureFile.size() != kSignatureBytes)
    return Signature::Invalid;
  const QByteArray signature = signatureFile.readAll();
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly))
    return Signature::Invalid;
  // Ed25519 takes the message whole; a large updater is mapped, not copied.
  static const uchar nothing = 0;
  // Zero bytes cannot be mapped, so an empty file is verified as length 0 at `nothing`; null then
  // means only that mapping failed. The mapping lasts as long as `file`.
  const uchar* content = file.size() > 0 ? file.map(0, file.size()) : &nothing;
  if (!content)
    return Signature::Invalid;
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  // Ed25519 hashes the message itself: no digest is named.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return Signature::Invalid;
  const int verified =
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                       size_t(signature.size()), content, size_t(file.size()));
  // OpenSSL answers 0 for a mismatch and may answer a negative number for other errors, so only
  // exactly 1 passes.
  return verified == 1 ? Signature::Valid : Signature::Invalid;
}
