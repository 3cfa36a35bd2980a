/*
 * Builds the request forms of the scenario catalog service and reads its replies back into catalog
 * rows, ratings, texts and return codes. Each service operation posts one form through
 * TMakerService::Post and hands the reply body to the matching Read function, so the readers can
 * be driven with bodies alone. Every reader walks the body with ForEachReplyRow and calls
 * CheckReplyRefusal on each row before reading any field. The list and the ratings pass each row
 * through a TRowChecker, so a row that does not read is left out and noted in `skipped` instead of
 * ending the whole read.
 */
#include "online/scriptcatalog.h"

#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"

namespace kavrin {
namespace {

// A case-insensitive prefix test; a text shorter than the prefix is false.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// The tag's integer of the last row (every row must have one); -1 without rows.
int32_t LastRowInteger(const std::string& body, const char* tag, bool& hadResult) {
  int32_t value = -1;
  // Every row overwrites `value`, so with rows carrying 3 and then 7 the result is 7; `hadResult`
  // is whatever ForEachReplyRow returns.
  hadResult = ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    value = ReplyInteger(row, tag);
    return true;
  });
  return value;
}

}  // namespace

// The filter comes first, then the identity fields with the user's own name and address.
THttpForm ScriptsListForm(int filterId, int languageId, const TServiceIdentity& identity) {
  THttpForm form{{"fltid", std::to_string(filterId)}};
  AppendIdentityFields(form, identity, identity.UserName, identity.UserMail, languageId);
  return form;
}

THttpForm ScriptIdForm(int32_t id) { return {{"scr_id", std::to_string(id)}}; }

THttpForm ScriptRateForm(int32_t id, int value, const std::string& notes, int languageId,
                         const TServiceIdentity& identity) {
  // The free-text notes are escaped; the id and the value go as plain decimal numbers.
  THttpForm form{
      {"scr_id", std::to_string(id)}, {"rate_value", std::to_string(value)}, {"rate_notes", EscapeText(notes)}};
  AppendIdentityFields(form, identity, identity.UserName, identity.UserMail, languageId);
  return form;
}

THttpForm ScriptTitleForm(int32_t id, const std::string& title) {
  return {{"scr_id", std::to_string(id)}, {"scr_title", EscapeText(title)}};
}

THttpForm ScriptPutForm(const TScriptData& data, const std::string* text, const TServiceIdentity& identity) {
  // A null `text` turns del_mode to "1" and leaves out scr_script, so one form and one path serve
  // both publishing and deleting.
  THttpForm form{{"del_mode", text ? "0" : "1"},
                 {"scr_id", std::to_string(data.Id)},
                 {"scr_uniapps", data.Universal ? "1" : "0"},
                 {"scr_publics", data.Public ? "1" : "0"},
                 {"scr_title", EscapeText(data.Title)},
                 {"scr_descr", EscapeText(data.Description)}};
  if (text) form.emplace_back("scr_script", EscapeText(*text));
  // The author sent is the scenario's own and the language is the scenario's, not the interface's;
  // only the address comes from the user.
  AppendIdentityFields(form, identity, data.Author, identity.UserMail, data.LanguageId);
  return form;
}

// Keeps digits and "-" and maps both separators to ".", so " 4,5 *" becomes "4.5" and reads 4.5;
// when TextToFloat refuses what is kept, an empty string included, the result is 0.
long double ReadScriptRating(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '-')
      kept += c;
    else if (c == '.' || c == ',')
      kept += '.';
  }
  long double value = 0;
  return TextToFloat(LocaleSettings{".", ""}, kept, value) ? value : 0;
}

TScriptInfo ReadScriptRow(const std::string& row, int languageId, const TServiceIdentity& identity) {
  const TReplyFields fields(row);
  TScriptInfo s;
  s.Id = fields.Integer("id", 1, INT32_MAX);
  s.Author = fields.Text("key_cl_name");
  s.AuthorMail = fields.Text("key_cl_mail");
  // A language missing from the row falls back to the caller's `languageId`.
  s.LanguageId = fields.IntegerOr("key_cl_lcid", languageId, 0, ScriptLanguageIdMax);
  s.AppName = fields.Plain("app_name");
  s.AppVersion = fields.Plain("app_ver");
  // Any integer is accepted here, and only a positive one counts as set.
  s.Universal = fields.IntegerOr("uniapps", 0, INT32_MIN, INT32_MAX) > 0;
  s.Public = fields.IntegerOr("publics", 0, INT32_MIN, INT32_MAX) > 0;
  s.Created = fields.Time("created");
  s.Rating = ReadScriptRating(fields.Plain("rating_avg"));
  // Checked after reading because ReadScriptRating returns 0 rather than throwing on bad text; "7"
  // reads 7 and throws here, while "-1" reads -1 and throws too.
  if (s.Rating < 0 || s.Rating > ScriptRatingMax)
    throw KavrinError(Format("поле <rating_avg> вне допустимых пределов 0..%d", {ScriptRatingMax}));
  s.RatingsCount = fields.IntegerOr("rating_cnt", 0, 0, INT32_MAX);
  // -1 is allowed because it marks a scenario the user has hidden.
  s.YourRating = fields.IntegerOr("rating_you", 0, -1, ScriptRatingMax);
  s.Downloads = fields.IntegerOr("downloads", 0, 0, INT32_MAX);
  s.LastDownload = fields.Time("last_download");
  s.Title = fields.Base64Text("title");
  s.Description = fields.Base64Text("descr", true);
  // Without an address of the user nothing is theirs: ownerless scenarios stay others'.
  s.Mine = !Trim(identity.UserMail).empty() && SameText(Trim(s.AuthorMail), Trim(identity.UserMail));
  // A row that is not universal is usable only when its app_guid matches this application's id,
  // case ignored.
  s.Usable = s.Universal || SameText(fields.Plain("app_guid"), identity.AppId);
  s.Replaceable = s.Mine && s.Usable;
  return s;
}

bool ReadScriptsList(const std::string& body, int languageId, const TServiceIdentity& identity,
                     const std::function<void(const TScriptInfo&)>& onRow, TSkippedRows& skipped,
                     const THttpSettings* until) {
  // One checker serves all rows of the reply, so a repeated id can be noticed across them.
  TRowChecker checker(skipped);
  return ForEachReplyRow(
      body,
      [&](const std::string& row) {
        CheckReplyRefusal(row);
        // The refusal check sits outside Take, so a refusal is not turned into a skipped row; only
        // ReadScriptRow's failure is.
        if (auto script = checker.Take(row, [&] { return ReadScriptRow(row, languageId, identity); })) onRow(*script);
        return true;
      },
      until);
}

// Returning `text.empty()` stops the walk at the first "<script>" row whose content decodes to
// something; a row that decodes empty lets the walk go on.
std::string ReadScriptText(const std::string& body) {
  std::string text;
  ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    if (StartsWithNoCase(row, "<script>")) text = TReplyFields(row).Base64Content("script");
    return text.empty();
  });
  return text;
}

bool ReadScriptRateReply(const std::string& body) {
  bool hadResult = false;
  const int32_t code = LastRowInteger(body, "res_code", hadResult);
  // A negative code throws; zero or positive returns true, and no rows at all returns false.
  if (hadResult && code < 0) throw KavrinError(Format("Код возврата: %d", {code}));
  return hadResult;
}

bool ReadScriptTitleReply(const std::string& body) {
  bool free = false;
  // Every row is walked, each one checked for a refusal, and any row with ret_code 0 marks the
  // title free.
  ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    if (ReplyInteger(row, "ret_code") == 0) free = true;
    return true;
  });
  return free;
}

int32_t ReadScriptPutReply(const std::string& body) {
  bool hadResult = false;
  // Whether there were rows is ignored; without rows the -1 from LastRowInteger is returned.
  return LastRowInteger(body, "id_scripts", hadResult);
}

bool ReadScriptRates(const std::string& body, std::vector<TScriptRate>& rates, TSkippedRows& skipped) {
  TRowChecker checker(skipped);
  return ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    const TReplyFields fields(row);
    // The rate is built inside Take, so a field out of bounds skips only that row; the creation
    // time becomes view text at once.
    if (auto rate = checker.Take(row, [&] {
          return TScriptRate{
              fields.Text("key_cl_name"), fields.Plain("rate"),    DateTimeToViewText(fields.Time("created")),
              fields.Plain("app_name"),   fields.Plain("app_ver"), fields.Text("notes", true)};
        }))
      rates.push_back(*rate);
    return true;
  });
}

bool ScriptsGetList(const TMakerService& service, int filterId, int languageId,
                    const std::function<void(const TScriptInfo&)>& onRow, TSkippedRows& skipped) {
  // The service's HTTP settings are passed as `until`, so the list reading ends with that
  // operation.
  return ReadScriptsList(service.Post(ScriptsListPath, ScriptsListForm(filterId, languageId, service.Identity)),
                         languageId, service.Identity, onRow, skipped, &service.Http);
}

std::string ScriptGetText(const TMakerService& service, int32_t id) {
  return ReadScriptText(service.Post(ScriptDataPath, ScriptIdForm(id)));
}

bool ScriptSetRate(const TMakerService& service, int32_t id, int value, const std::string& notes, int languageId) {
  return ReadScriptRateReply(
      service.Post(ScriptRatePath, ScriptRateForm(id, value, notes, languageId, service.Identity)));
}

bool ScriptCheckTitle(const TMakerService& service, int32_t id, const std::string& title) {
  return ReadScriptTitleReply(service.Post(ScriptTitlePath, ScriptTitleForm(id, title)));
}

int32_t ScriptPut(const TMakerService& service, const TScriptData& data, const std::string& text) {
  return ReadScriptPutReply(service.Post(ScriptPutPath, ScriptPutForm(data, &text, service.Identity)));
}

// Deleting posts the same form to the same path as publishing, only without a text.
int32_t ScriptDelete(const TMakerService& service, const TScriptData& data) {
  return ReadScriptPutReply(service.Post(ScriptPutPath, ScriptPutForm(data, nullptr, service.Identity)));
}

bool ScriptGetRates(const TMakerService& service, int32_t id, std::vector<TScriptRate>& rates, TSkippedRows& skipped) {
  return ReadScriptRates(service.Post(ScriptRatesPath, ScriptIdForm(id)), rates, skipped);
}

}  // namespace kavrin
