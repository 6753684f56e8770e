#pragma once
// The HTTP client on libcurl's multi interface: transfers move on in pump(), which never
// waits (curl_multi_perform), and images decode on a worker thread. Only http and https
// are fetched and followed; a broken limit (HttpLimits) fails like a network error.
#include <memory>
#include <string>
#include <vector>

#include "core/Http.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/ImageDecoder.h"

typedef void CURLM;

namespace vq {

struct CurlTransfer;

class CurlHttp : public Http {
 public:
  explicit CurlHttp(HttpLimits limits = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpRequest<HttpText> getText(std::string url) override;
  HttpRequest<HttpPicture> getImage(std::string url) override;
  void pump() override;

  // Transfers under way: neither finished nor cancelled; images being decoded not counted.
  size_t transfers() const { return transfers_.size(); }

 private:
  std::shared_ptr<std::atomic<bool>> start(std::string url, CurlTransfer& transfer);
  void dropCancelled();
  void finish(CurlTransfer& transfer, int curlCode);

  HttpLimits limits_;
  CURLM* multi_;
  std::vector<std::unique_ptr<CurlTransfer>> transfers_;
  ImageDecoder decoder_;
  std::vector<ImageDecoder::Done> decoded_;
};

}  // namespace vq
