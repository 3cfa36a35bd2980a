#pragma once
// The one HTTP transport of the program (libcurl): GET and form POST with the browser-like
// headers every request carries, redirects, a cookie store that lasts as long as the client,
// gzip and deflate replies, time-outs and HTTP or SOCKS proxies. Synchronous.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrin {

// Asked a few times a second while a request waits: false ends the request with
// HttpStoppedMessage. The window processes its events here, so that a request never freezes it
// and the user can stop one.
using THttpKeepGoing = std::function<bool()>;

inline constexpr char HttpStoppedMessage[] = "Запрос прерван пользователем";

struct THttpSettings {
  int ConnectTimeoutMs = 5000;
  // The longest wait for the next piece of the reply.
  int ReadTimeoutMs = 10000;
  // The longest a whole request may take, redirects included: a server that keeps sending a
  // byte now and then never trips the read time-out, so the request also ends here.
  int TotalTimeoutMs = 60000;
  // The least average rate, in bytes a second, over every MinRateWindowMs of a transfer; a
  // server that trickles its reply is given up long before the total time-out.
  int MinRateBytesPerSec = 256;
  int MinRateWindowMs = 30000;
  // Off only when the user turns it off: unverified connections let anyone on the path forge
  // the replies.
  bool VerifyCertificates = true;
  // The largest reply body taken, counted after gzip or deflate decoding, so that neither a
  // huge reply nor a small compressed one that inflates without end can exhaust the memory.
  int64_t MaxReplyBytes = int64_t{64} << 20;
  // Set once by the application, so that every client made from these settings carries it.
  THttpKeepGoing KeepGoing;
  // The end of the whole operation the request belongs to (a download with its retries, one
  // page of the archive with its proxies, a catalog refresh), set by WithDeadline; none by
  // default. Every request of the operation ends there, and so does reading its replies.
  std::optional<std::chrono::steady_clock::time_point> Deadline;
  int OperationTimeoutMs = 0;  // what the deadline was set to, for its message
};

// The settings for one operation of at most `timeoutMs`, counted from now; an operation already
// under way keeps its earlier deadline.
THttpSettings WithDeadline(const THttpSettings& settings, int timeoutMs);
// Throws KavrinError when the operation's deadline has passed ("Превышено допустимое время
// операции (%d с)") or KeepGoing says stop (HttpStoppedMessage): for work between requests,
// such as reading a long reply.
void CheckOperationGoesOn(const THttpSettings& settings);

// An empty Server means a direct connection. Server may start with "socks4://", "socks4a://",
// "socks5://" or "socks5h://" for a SOCKS proxy; without a scheme it is an HTTP proxy.
// Username and Password are sent only when Username is not empty.
struct THttpProxy {
  std::string Server;
  int Port = 0;
  std::string Username;
  std::string Password;
};

using THttpForm = std::vector<std::pair<std::string, std::string>>;

class THttpClient {
 public:
  THttpClient();
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  THttpSettings Settings;
  THttpProxy Proxy;

  // The reply body as bytes, after redirects and decompression. Throws KavrinError with the
  // failure's text on a network failure, a time-out, a body above Settings.MaxReplyBytes or an
  // HTTP status of 400 and above (then the text is the status line, such as "HTTP/1.1 404 Not
  // Found"). The total time-out, the least rate and Settings.KeepGoing end a request too. A
  // redirect is followed only to https on the host of the address asked for; any other ends the
  // request with a message naming it.
  std::string Get(const std::string& url);
  // Posts the fields URL-encoded, in the order given; the reply as Get.
  std::string PostForm(const std::string& url, const THttpForm& fields);

 private:
  std::string Perform(const std::string& url, const std::string* form);
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// "a=1&b=x+y": every byte but letters, digits and "-._~" percent-encoded, a space as "+".
std::string UrlEncodeForm(const THttpForm& fields);

// A reply body read as UTF-8 and brought to the program's text: characters that the
// Windows-1251 files cannot hold become "?", as they would on the way to any file.
std::string DecodeUtf8Body(std::string_view body);

// Whether the address starts with the scheme, ignoring letter case ("https" for "HTTPS://x").
bool HasUrlScheme(std::string_view url, std::string_view scheme);

}  // namespace kavrin
