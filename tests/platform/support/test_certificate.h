// A self-signed certificate for "localhost" and 127.0.0.1, made fresh for a test run.
#pragma once

#include <string>

namespace Velkar::Platform::Testing {

struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
};

// Made once per process; signing takes a moment.
const TestCertificate& LocalhostCertificate();

}  // namespace Velkar::Platform::Testing
