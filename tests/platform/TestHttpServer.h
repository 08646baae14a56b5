#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A small HTTP/1.1 server on 127.0.0.1 for the client tests. Routes:
//   /ok        200 "hello"
//   /missing   404 "not here"
//   /redirect  302 to /ok
//   /big       200 with a 17 MiB body (Content-Length given)
//   /bigchunk  200 with a 17 MiB chunked body (no length)
//   /slow      200 "late" after one second
//   /file      200 with the body set by SetFile
class TestHttpServer {
  public:
    TestHttpServer();
    ~TestHttpServer();
    uint16_t Port() const;
    std::string Url(const std::string& path) const;
    void SetFile(std::string body);

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
