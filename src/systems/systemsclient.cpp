/*
 * Builds the form posts for the three systems-service requests, sends them through
 * TMakerService::Post and reads each reply body row by row with ForEachReplyRow. Every reader
 * checks a row for a refusal before it reads any field. The list reader checks whole rows with
 * ReadSystemRow and hands each accepted one on, while the combination and publish readers stop at
 * the first row that gives a usable value. The Systems and System functions only chain form, post
 * and reader.
 */
#include "systems/systemsclient.h"

namespace kavrin {

THttpForm SystemsListForm(const TServiceIdentity& identity) {
  THttpForm form{{"comblen", std::to_string(DrawSize)}, {"maxnums", std::to_string(NumberMax)}};
  AppendIdentityFields(form, identity, identity.UserName, identity.UserMail, identity.LanguageId);
  return form;
}

THttpForm SystemCombsForm(int32_t id) { return {{"sys_id", std::to_string(id)}}; }

THttpForm SystemPutForm(const TSystemData& data, bool deletion, const TServiceIdentity& identity) {
  const TSystemInfo& info = data.Info;
  // On deletion the combination list is sent empty; otherwise it is escaped and then
  // Base64-encoded, while title and description are only escaped.
  THttpForm form{
      {"del_mode", deletion ? "1" : "0"},
      {"sys_id", std::to_string(info.Id)},
      {"nums", std::to_string(info.Nums)},
      {"clen", std::to_string(DrawSize)},
      {"olap", std::to_string(info.Block)},
      {"title", EscapeText(info.Title)},
      {"descr", EscapeText(info.Description)},
      {"csize", std::to_string(info.Combinations)},
      {"clist", deletion ? std::string() : Base64Encode(EscapeText(data.Combs))},
      {"url", info.Url},
  };
  AppendIdentityFields(form, identity, info.Author, info.Owner, identity.LanguageId);
  return form;
}

int32_t SystemCombinationsMax(int nums) {
  int64_t count = 1;
  // After each step count equals C(nums, k + 1), so the division is exact: for nums 7 and DrawSize
  // 2 it goes 1·7/1 = 7, then 7·6/2 = 21.
  for (int k = 0; k < DrawSize; ++k) count = count * (nums - k) / (k + 1);
  return static_cast<int32_t>(count);
}

TSystemInfo ReadSystemRow(const std::string& row) {
  const TReplyFields fields(row);
  TSystemInfo info;
  info.Id = fields.Integer("id", 1, INT32_MAX);
  info.Nums = fields.Integer("nums", SystemNumsMin, NumberMax);
  info.Block = fields.Integer("olap", 0, SystemBlockMax);
  // Nums must be read before csize, because the upper end of the allowed count, C(Nums, DrawSize),
  // depends on it.
  info.Combinations = fields.Integer("csize", 1, SystemCombinationsMax(info.Nums));
  info.Title = fields.Base64Text("title");
  info.Description = fields.Base64Text("descr", true);
  info.Author = fields.Text("author");
  info.Owner = fields.Text("cl_mail");
  info.Url = fields.Text("url");
  info.Created = fields.Time("created");
  info.Downloads = fields.IntegerOr("downloads", 0, 0, INT32_MAX);
  info.LastDownload = fields.Time("last_download");
  return info;
}

bool ReadSystemsList(const std::string& body, const std::function<void(const TSystemInfo&)>& onRow,
                     TSkippedRows& skipped, const THttpSettings* until) {
  TRowChecker checker(skipped);
  return ForEachReplyRow(
      body,
      [&](const std::string& row) {
        CheckReplyRefusal(row);
        if (auto info = checker.Take(row, [&] { return ReadSystemRow(row); })) onRow(*info);
        // Returning true keeps the walk going, so a row that Take refuses is skipped rather than
        // ending the list.
        return true;
      },
      until);
}

std::string ReadSystemCombs(const std::string& body) {
  std::string combs;
  ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    combs = TReplyFields(row).Base64Content("clist");
    // The walk goes on while no row has yielded a non-empty list, so the first row that has one
    // wins.
    return combs.empty();
  });
  return combs;
}

int32_t ReadSystemPutReply(const std::string& body) {
  int32_t id = -1;
  ForEachReplyRow(body, [&](const std::string& row) {
    CheckReplyRefusal(row);
    id = ReplyIntegerOr(row, "id_systems", -1);
    // Any negative id becomes -1, not only the default, and the walk stops at the first row whose
    // id is 0 or more.
    if (id < 0) id = -1;
    return id < 0;
  });
  return id;
}

bool SystemsGetList(const TMakerService& service, const std::function<void(const TSystemInfo&)>& onRow,
                    TSkippedRows& skipped) {
  return ReadSystemsList(service.Post(SystemsListPath, SystemsListForm(service.Identity)), onRow, skipped,
                         &service.Http);
}

std::string SystemGetCombs(const TMakerService& service, int32_t id) {
  return ReadSystemCombs(service.Post(SystemDataPath, SystemCombsForm(id)));
}

int32_t SystemPut(const TMakerService& service, const TSystemData& data, bool deletion) {
  return ReadSystemPutReply(service.Post(SystemPutPath, SystemPutForm(data, deletion, service.Identity)));
}

}  // namespace kavrin
