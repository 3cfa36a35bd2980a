#include "core/http.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "core/cp1251.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/textextract.h"

namespace kavrin {
namespace {

// The operator's site answers browsers; these are the headers of the browser it was tried with.
constexpr char AcceptHeader[] = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr char AcceptEncoding[] = "gzip, deflate, sdch";
constexpr char UserAgent[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/47.0.2526.80 Safari/537.36";
constexpr long MaxRedirects = 20;
constexpr char ReadTimeoutMessage[] = "Превышено время ожидания ответа сервера (%d мс)";
constexpr char TotalTimeoutMessage[] = "Превышено допустимое время запроса (%d с)";
constexpr char OperationTimeoutMessage[] = "Превышено допустимое время операции (%d с)";
constexpr char TooSlowMessage[] = "Сервер передает данные слишком медленно (менее %d байт/с)";
constexpr auto KeepGoingInterval = std::chrono::milliseconds(100);
constexpr char ReplyTooLargeMessage[] = "Ответ сервера больше допустимого размера (%d байт)";
constexpr char RefusedRedirectMessage[] =
    "Перенаправление на адрес \"%s\" отклонено: допускается только перенаправление на https-адрес того же "
    "сервера.";

void InitCurlOnce() {
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) throw KavrinError(curl_easy_strerror(init));
}

using Clock = std::chrono::steady_clock;

enum class TEnd { None, ReadTimeout, TotalTimeout, OperationTimeout, TooSlow, Stopped };

bool PastDeadline(const THttpSettings& s, Clock::time_point now) { return s.Deadline && now >= *s.Deadline; }

// libcurl has no per-read time-out, so the progress callback watches the time since anything
// last arrived or left, the whole request's time and the rate of each window.
struct Transfer {
  CURL* curl = nullptr;
  std::string host;  // of the request's own address: the one host a redirect may lead to
  std::string body;
  std::string statusLine;
  std::string refusedRedirect;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastActivity = start;
  Clock::time_point windowStart = start;
  Clock::time_point lastAsked = start;
  curl_off_t lastDown = 0;
  curl_off_t lastUp = 0;
  curl_off_t windowBytes = 0;  // bytes moved when the current rate window began
  const THttpSettings* settings = nullptr;
  TEnd end = TEnd::None;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (static_cast<int64_t>(t->body.size() + size * count) > t->settings->MaxReplyBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, size * count);
  t->lastActivity = Clock::now();
  return size * count;
}

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using TUrl = std::unique_ptr<CURLU, UrlFree>;

std::string UrlPart(const TUrl& url, CURLUPart what) {
  char* part = nullptr;
  if (curl_url_get(url.get(), what, &part, 0) != CURLUE_OK) return {};
  std::string text(part);
  curl_free(part);
  return text;
}

// The host of an address; empty when it is none.
std::string UrlHost(const std::string& address) {
  TUrl url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
  return UrlPart(url, CURLUPART_HOST);
}

// The redirect's target resolved against the address that answered it; empty when it may be
// followed: only to https on the host of the request's own address, so that a server never
// sends the program elsewhere (to another host, to plain http, to a local file).
std::string RefusedRedirect(const Transfer& t, std::string_view location) {
  const char* current = nullptr;
  curl_easy_getinfo(t.curl, CURLINFO_EFFECTIVE_URL, &current);
  TUrl url(curl_url());
  const std::string target(location);
  if (!url || !current || curl_url_set(url.get(), CURLUPART_URL, current, 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, target.c_str(), 0) != CURLUE_OK)
    return target.empty() ? "?" : target;
  const std::string resolved = UrlPart(url, CURLUPART_URL);
  const bool allowed = SameText(UrlPart(url, CURLUPART_SCHEME), "https") && !t.host.empty() &&
                       SameText(UrlPart(url, CURLUPART_HOST), t.host);
  return allowed ? std::string() : resolved;
}

// The status code of a status line "HTTP/1.1 302 Found"; 0 when there is none.
int StatusCode(std::string_view statusLine) {
  const size_t space = statusLine.find(' ');
  int32_t code = 0;
  return space != std::string_view::npos && TextToInt(statusLine.substr(space + 1, 3), code) ? code : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  // Each hop of a redirect starts with its own status line; the last one is the answer.
  if (line.rfind("HTTP/", 0) == 0) t->statusLine = Trim(line);
  const int status = StatusCode(t->statusLine);
  if (status >= 300 && status < 400 && line.size() > 9 && SameText(line.substr(0, 9), "Location:")) {
    t->refusedRedirect = RefusedRedirect(*t, Trim(line.substr(9)));
    if (!t->refusedRedirect.empty()) return 0;  // ends the transfer before the redirect is followed
  }
  t->lastActivity = Clock::now();
  return size * count;
}

// The counts start again with each hop of a redirect; only their growth matters here.
int OnProgress(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
  auto* t = static_cast<Transfer*>(user);
  const THttpSettings& s = *t->settings;
  const auto now = Clock::now();
  if (downNow != t->lastDown || upNow != t->lastUp) {
    if (downNow + upNow < t->lastDown + t->lastUp) t->windowBytes = 0;
    t->lastDown = downNow;
    t->lastUp = upNow;
    t->lastActivity = now;
  }
  using std::chrono::milliseconds;
  if (now - t->lastActivity > milliseconds(s.ReadTimeoutMs))
    t->end = TEnd::ReadTimeout;
  else if (now - t->start > milliseconds(s.TotalTimeoutMs))
    t->end = TEnd::TotalTimeout;
  else if (PastDeadline(s, now))
    t->end = TEnd::OperationTimeout;
  if (now - t->windowStart >= milliseconds(s.MinRateWindowMs)) {
    const curl_off_t moved = downNow + upNow - t->windowBytes;
    if (moved * 1000 < curl_off_t{s.MinRateBytesPerSec} * s.MinRateWindowMs && t->end == TEnd::None)
      t->end = TEnd::TooSlow;
    t->windowStart = now;
    t->windowBytes = downNow + upNow;
  }
  if (t->end == TEnd::None && s.KeepGoing && now - t->lastAsked >= KeepGoingInterval) {
    t->lastAsked = now;
    if (!s.KeepGoing()) t->end = TEnd::Stopped;
  }
  return t->end == TEnd::None ? 0 : 1;
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
};

}  // namespace

struct THttpClient::Handle {
  CURL* curl = nullptr;
  HeaderList headers;
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

// The handle is never reset: a reset would also stop its cookie store. So what one request
// sets, the next sets again.
THttpClient::THttpClient() : handle_(std::make_unique<Handle>()) {
  InitCurlOnce();
  CURL* curl = handle_->curl = curl_easy_init();
  if (!curl) throw KavrinError("Не удалось инициализировать сетевую библиотеку");
  handle_->headers.list = curl_slist_append(nullptr, AcceptHeader);
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle_->headers.list);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, AcceptEncoding);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
}

THttpClient::~THttpClient() = default;

std::string THttpClient::Get(const std::string& url) { return Perform(url, nullptr); }

std::string THttpClient::PostForm(const std::string& url, const THttpForm& fields) {
  const std::string form = UrlEncodeForm(fields);
  return Perform(url, &form);
}

std::string THttpClient::Perform(const std::string& url, const std::string* form) {
  if (PastDeadline(Settings, Clock::now()))
    throw KavrinError(Format(OperationTimeoutMessage, {Settings.OperationTimeoutMs / 1000}));
  CURL* curl = handle_->curl;
  Transfer transfer;
  transfer.settings = &Settings;
  transfer.curl = curl;
  transfer.host = UrlHost(url);
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // A declared length above the limit is refused before the body is read.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Settings.MaxReplyBytes));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Settings.ConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, Settings.VerifyCertificates ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, Settings.VerifyCertificates ? 2L : 0L);
  // An empty proxy also overrides proxies named in the environment: the settings decide.
  const bool proxy = !Proxy.Server.empty();
  const bool credentials = proxy && !Proxy.Username.empty();
  curl_easy_setopt(curl, CURLOPT_PROXY, Proxy.Server.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYPORT, proxy ? static_cast<long>(Proxy.Port) : 0L);
  curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, credentials ? Proxy.Username.c_str() : nullptr);
  curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, credentials ? Proxy.Password.c_str() : nullptr);
  if (form) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl_easy_perform(curl);
  // Nothing of this request may point into this frame once it returns.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  switch (transfer.end) {
    case TEnd::ReadTimeout: throw KavrinError(Format(ReadTimeoutMessage, {Settings.ReadTimeoutMs}));
    case TEnd::TotalTimeout: throw KavrinError(Format(TotalTimeoutMessage, {Settings.TotalTimeoutMs / 1000}));
    case TEnd::OperationTimeout:
      throw KavrinError(Format(OperationTimeoutMessage, {Settings.OperationTimeoutMs / 1000}));
    case TEnd::TooSlow: throw KavrinError(Format(TooSlowMessage, {Settings.MinRateBytesPerSec}));
    case TEnd::Stopped: throw KavrinError(HttpStoppedMessage);
    case TEnd::None: break;
  }
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
    throw KavrinError(Format(ReplyTooLargeMessage, {static_cast<long long>(Settings.MaxReplyBytes)}));
  if (!transfer.refusedRedirect.empty())
    throw KavrinError(Format(RefusedRedirectMessage, {ReplyExcerpt(transfer.refusedRedirect)}));
  if (result != CURLE_OK) throw KavrinError(*errorText ? errorText : curl_easy_strerror(result));
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400)
    throw KavrinError(transfer.statusLine.empty() ? Format("HTTP %d", {status}) : ReplyExcerpt(transfer.statusLine));
  return std::move(transfer.body);
}

THttpSettings WithDeadline(const THttpSettings& settings, int timeoutMs) {
  THttpSettings bounded = settings;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!bounded.Deadline || deadline < *bounded.Deadline) {
    bounded.Deadline = deadline;
    bounded.OperationTimeoutMs = timeoutMs;
  }
  return bounded;
}

void CheckOperationGoesOn(const THttpSettings& settings) {
  if (PastDeadline(settings, Clock::now()))
    throw KavrinError(Format(OperationTimeoutMessage, {settings.OperationTimeoutMs / 1000}));
  if (settings.KeepGoing && !settings.KeepGoing()) throw KavrinError(HttpStoppedMessage);
}

std::string UrlEncodeForm(const THttpForm& fields) {
  auto encode = [](const std::string& text, std::string& out) {
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
  };
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    encode(name, out);
    out += '=';
    encode(value, out);
  }
  return out;
}

std::string DecodeUtf8Body(std::string_view body) { return Cp1251ToUtf8(Utf8ToCp1251(body)); }

bool HasUrlScheme(std::string_view url, std::string_view scheme) {
  const std::string prefix = std::string(scheme) + "://";
  return url.size() >= prefix.size() && SameText(url.substr(0, prefix.size()), prefix);
}

}  // namespace kavrin
