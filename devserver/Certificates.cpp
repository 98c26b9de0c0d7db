/*
 * Keeps a certificate authority in the state folder and issues the server's own certificate from
 * it, in memory, through OpenSSL. open() loads the authority's certificate and key, or makes and
 * saves both; issueFor() then makes a fresh key, has the authority sign a certificate for it and
 * stores the pair that the two accessors hand out. Building a certificate has a fixed order:
 * makeCertificate() fills in the fields, the caller adds the remaining extensions, and sign()
 * comes last because the signature covers everything before it. Failures are thrown as
 * std::runtime_error.
 */
#include "devserver/Certificates.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace zubrix::devserver {
namespace {

constexpr long AUTHORITY_DAYS = 3650;
constexpr long SERVER_DAYS = 30;
constexpr long SECONDS_A_DAY = 86400;
// Clocks of a test machine may differ a little; the certificates are valid from a while ago.
constexpr long BACKDATE_SECONDS = 3600;
constexpr int SERIAL_BYTES = 16;

// The deleters let unique_ptr own OpenSSL's and C's handles, so that a throw from fail() releases
// them. unique_ptr skips the deleter for null, so a failed fopen never reaches fclose.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Certificate = std::unique_ptr<X509, X509Free>;
using File = std::unique_ptr<std::FILE, FileClose>;

// Reports the oldest entry of OpenSSL's error queue and empties the rest, so that a later failure
// does not report leftovers of this one. The detail is empty when the queue holds nothing.
[[noreturn]] void fail(const std::string& what) {
    const auto code = ERR_get_error();
    std::string detail = code ? ERR_error_string(code, nullptr) : "";
    ERR_clear_error();
    throw std::runtime_error(fmt::format("{}: {}", what, detail));
}

Pkey newKey() {
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key) fail("cannot make a key");
    return key;
}

// `value` is in the syntax of OpenSSL's configuration files. The context names issuer and subject
// because values such as "hash" and "keyid:always" are worked out from those certificates.
// X509_add_ext stores a copy, so the extension made here is freed here.
void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension || !X509_add_ext(certificate, extension, -1)) fail("cannot add a certificate extension");
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`; self-signed when no issuer is given.
Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, long days, X509* issuer) {
    Certificate certificate(X509_new());
    // The version field counts from zero: 2 means X.509 version 3, the one that may carry
    // extensions.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[SERIAL_BYTES];
    if (RAND_bytes(serial, sizeof serial) != 1) fail("no random serial number");
    // With the top bit clear the number needs no extra sign byte when encoded: a first byte of
    // 0xFF becomes 0x7F, and the serial stays within 16 bytes.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Both times are offsets in seconds from now: 30 days give 30 * 86400 = 2592000.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -BACKDATE_SECONDS);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), days * SECONDS_A_DAY);
    X509_set_pubkey(certificate.get(), key);
    // This pointer belongs to the certificate: entries added through it change the subject in
    // place, and it must not be freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Zubrix"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject must be complete before it is
    // copied as the issuer name.
    X509* signer = issuer ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    // "hash" is taken from the public key, which must therefore be set already. The authority key
    // identifier in turn copies the issuer's subject key identifier, which the authority has
    // because it was made here too.
    addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer) addExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
    return certificate;
}

// Call it after the last extension is added: any later change would make the signature invalid.
// X509_sign returns the signature's size, so 0 means failure.
void sign(X509* certificate, EVP_PKEY* key) {
    if (X509_sign(certificate, key, EVP_sha256()) == 0) fail("cannot sign a certificate");
}

File openFile(const std::filesystem::path& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) throw std::runtime_error(fmt::format("cannot open {}", path.string()));
    return file;
}

// Created readable by its owner only, from the start.
File createPrivateFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    File file(fd >= 0 ? ::fdopen(fd, "w") : nullptr);
    if (!file) {
        // When fdopen fails the descriptor is still ours to close; when it succeeds, fclose closes
        // both.
        if (fd >= 0) ::close(fd);
        throw std::runtime_error(fmt::format("cannot create {}", path.string()));
    }
    return file;
}

}  // namespace

// Defined here so that the header needs no OpenSSL types. The server pair stays null until
// issueFor() runs.
struct Certificates::Keys {
    Certificate authority;
    Pkey authorityKey;
    Certificate server;
    Pkey serverKey;
};

Certificates::Certificates(std::filesystem::path caFile, std::unique_ptr<Keys> keys)
    : caFile_(std::move(caFile)), keys(std::move(keys)) {}
// Defaulted here and not in the header, because unique_ptr can delete Keys only where the type is
// complete.
Certificates::Certificates(Certificates&&) noexcept = default;
Certificates& Certificates::operator=(Certificates&&) noexcept = default;
Certificates::~Certificates() = default;

Certificates Certificates::open(const std::filesystem::path& stateDir) {
    const auto certificatePath = stateDir / "ca.pem";
    const auto keyPath = stateDir / "ca.key";
    auto keys = std::make_unique<Keys>();
    // Both files are needed. If either is missing a new authority is made, and clients must then
    // trust the new ca.pem.
    if (std::filesystem::exists(certificatePath) && std::filesystem::exists(keyPath)) {
        keys->authority.reset(PEM_read_X509(openFile(certificatePath, "r").get(), nullptr, nullptr, nullptr));
        keys->authorityKey.reset(
            PEM_read_PrivateKey(openFile(keyPath, "r").get(), nullptr, nullptr, nullptr));
        if (!keys->authority || !keys->authorityKey) fail("cannot read " + certificatePath.string());
        return {certificatePath, std::move(keys)};
    }
    keys->authorityKey = newKey();
    keys->authority =
        makeCertificate(keys->authorityKey.get(), "Zubrix development authority", AUTHORITY_DAYS, nullptr);
    // pathlen:0 lets this authority sign server certificates but no further authorities.
    addExtension(keys->authority.get(), keys->authority.get(), NID_basic_constraints,
                 "critical,CA:TRUE,pathlen:0");
    addExtension(keys->authority.get(), keys->authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(keys->authority.get(), keys->authorityKey.get());

    // The key is written first and the certificate last, so that a start cut short leaves no certificate
    // without its key.
    {
        // The block closes the file, and so flushes the key, before the certificate is written.
        const auto file = createPrivateFile(keyPath);
        if (!PEM_write_PrivateKey(file.get(), keys->authorityKey.get(), nullptr, nullptr, 0, nullptr,
                                  nullptr))
            fail("cannot write " + keyPath.string());
    }
    const auto partial = stateDir / "ca.pem.new";
    {
        const auto file = openFile(partial, "w");
        if (!PEM_write_X509(file.get(), keys->authority.get())) fail("cannot write " + partial.string());
    }
    // The rename gives ca.pem its name only after it was written in full, so a start cut short
    // while writing leaves just the ".new" file, which open() does not look at.
    std::filesystem::rename(partial, certificatePath);
    return {certificatePath, std::move(keys)};
}

// The new pair is finished before the stored one is replaced, so a throw leaves the earlier pair
// in place. A second call frees the earlier pair, and pointers taken from the accessors before it
// must not be used any more.
void Certificates::issueFor(const std::string& address) {
    auto key = newKey();
    auto certificate = makeCertificate(key.get(), address, SERVER_DAYS, keys->authority.get());
    addExtension(certificate.get(), keys->authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), keys->authority.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(certificate.get(), keys->authority.get(), NID_ext_key_usage, "serverAuth");
    auto names = fmt::format("DNS:localhost,IP:127.0.0.1");
    if (address != "127.0.0.1") names += ",IP:" + address;
    addExtension(certificate.get(), keys->authority.get(), NID_subject_alt_name, names);
    sign(certificate.get(), keys->authorityKey.get());
    keys->server = std::move(certificate);
    keys->serverKey = std::move(key);
}

// Null before the first issueFor(). The caller borrows the pointer and must not free it.
X509* Certificates::serverCertificate() const {
    return keys->server.get();
}

EVP_PKEY* Certificates::serverKey() const {
    return keys->serverKey.get();
}

}  // namespace zubrix::devserver
