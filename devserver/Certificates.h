#pragma once

#include <filesystem>
#include <memory>
#include <string>

// As OpenSSL declares them, so that this header needs none of its own.
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace zubrix::devserver {

// The server's TLS identity. A certificate authority is made on first start in the state folder
// ("ca.pem", and "ca.key" readable by its owner only); the client trusts it through --ca-file. Each start
// then issues a short-lived server certificate, kept in memory only, for the address it listens on, so
// that one authority serves whatever 127.x address a run picks.
class Certificates {
public:
    // Loads the authority from the folder, or makes it there. Throws std::runtime_error.
    static Certificates open(const std::filesystem::path& stateDir);

    Certificates(Certificates&&) noexcept;
    Certificates& operator=(Certificates&&) noexcept;
    ~Certificates();

    const std::filesystem::path& caFile() const { return caFile_; }

    // A server certificate for this IPv4 address, "localhost" and 127.0.0.1, signed by the authority.
    // The certificate and key are owned by this object and last as long as it.
    void issueFor(const std::string& address);
    X509* serverCertificate() const;
    EVP_PKEY* serverKey() const;

private:
    struct Keys;
    Certificates(std::filesystem::path caFile, std::unique_ptr<Keys> keys);

    std::filesystem::path caFile_;
    std::unique_ptr<Keys> keys;
};

}  // namespace zubrix::devserver
