#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/runtime/TemporaryFolder.h"

namespace zubrix {

// A fresh key and self-signed certificate for 127.0.0.1, made by the openssl program, for a TLS server on
// loopback that a client trusts through the certificate alone. Removed with the object.
class LoopbackCertificate {
public:
    LoopbackCertificate() {
        const auto command = fmt::format(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout {} -out {} 2>/dev/null",
            key, certificate);
        if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl made no certificate");
    }

    const TemporaryFolder folder;
    const std::string key = folder / "key.pem";
    const std::string certificate = folder / "certificate.pem";
};

}  // namespace zubrix
