/*
 * Assembles the whole command table and holds the caption helpers its entries use.
 * BuildCommandTable wraps an empty vector in one TTableBuilder and passes it to each part in turn,
 * so the order of those calls is the order of the table. The program and help parts are defined
 * here and the rest in other files. WithoutMnemonic and MnemonicLetter read a caption's "&" mark,
 * and CommandMenuCaption gives each main menu its caption.
 */
#include "app/commandtable.h"

#include "app/commandbuilder.h"
#include "app/templatemain.h"

namespace kavrin {

using enum TCommandMenu;

namespace {

void AddProgramCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable draws(t, t.Main().Draws);
  app.Add(Program, "EditConfig", "&Параметры", &TTemplateMain::EditConfigUpdate, &TTemplateMain::EditConfigExecute)
      .Hint("Параметры системы: матрица и каналы, стоимость ставки и выигрыши, веса статистик")
      .Icon("preferences-system");
  app.Add(Program, "EditShredding", "&Формулы шинковки", &TTemplateMain::EditShreddingUpdate,
          &TTemplateMain::EditShreddingExecute)
      .Hint("Три формулы, по которым считают значения статистики шинковки");
  // Bound to the Draws area yet placed in the Program menu: the area that serves a command and the
  // menu that shows it are chosen separately.
  draws.Add(Program, "EditProxy", "Параметры proxy-&сервера", &TDraws::EditProxyUpdate, &TDraws::EditProxyExecute)
      .Hint("Как программа выходит в интернет: без proxy, поиск proxy или свой сервер")
      .Icon("network-server");
  app.Add(Program, "ExitProgram", "&Выход", &TTemplateMain::ExitProgramUpdate, &TTemplateMain::ExitProgramExecute)
      .Hint("Закрыть программу; настройки и данные сохраняются")
      .Icon("application-exit");
}

void AddHelpCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable online(t, t.Main().Online);
  app.Add(Help, "GetHelp", "&Справка", &TTemplateMain::GetHelpUpdate, &TTemplateMain::GetHelpExecute)
      .Key("F1")
      .Hint("Руководство пользователя, открытое на главе текущей вкладки")
      .Icon("help-contents");
  app.Add(Help, "About", "&О программе", &TTemplateMain::AboutUpdate, &TTemplateMain::AboutExecute)
      .Hint("Версия программы, папка данных и библиотеки")
      .Icon("help-about");
  for (const TLinkCommand& link : LinkCommands()) {
    const std::string name = link.Name;
    // The name is also the bound value. Each entry's lambdas keep their own copy of it, so
    // LinkUpdate and LinkExecute receive it wherever they take a string argument. The entries come
    // in LinkCommands order.
    app.Add(Help, name, link.Caption, &TTemplateMain::LinkUpdate, &TTemplateMain::LinkExecute, name)
        .Hint(std::string("Открыть в браузере: ") + link.Address);
  }
  online.Add(Help, "CheckUpdate", "&Поиск обновлений", &TOnline::CheckUpdateUpdate, &TOnline::CheckUpdateExecute)
      .Hint("Искать обновления программы через интернет")
      .Icon("system-software-update");
  online
      .Switch(Help, "AutoSelfUpdate", "Ав&томатическое обновление", &TOnline::AutoSelfUpdateUpdate,
              &TOnline::AutoSelfUpdateChecked, &TOnline::AutoSelfUpdateExecute)
      .Hint("Автоматическое обновление программы при запуске");
}

}  // namespace

std::string WithoutMnemonic(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" stands for one "&"
    text += caption[i];
  }
  return text;
}

char32_t MnemonicLetter(const std::string& caption) {
  // Because the loop needs i + 1 < size, a final "&" is no mark. A "&&" pair is stepped over
  // whole, so "&&x" yields 0.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The letter after "&", decoded from UTF-8 and folded to lower case for Latin and Cyrillic.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(caption[k]); };
    char32_t letter = byte(i + 1);
    // Worked through "&Д": the lead byte 0xD0 gives extra 1, and masking with 0x1F leaves 0x10.
    // The next byte 0x94 adds its low six bits 0x14, giving 0x414 (Д), which the Cyrillic fold
    // turns into 0x434 (д). A sequence cut short by the end of the caption keeps only the bits
    // read so far.
    size_t extra = letter >= 0xF0 ? 3 : letter >= 0xE0 ? 2 : letter >= 0xC0 ? 1 : 0;
    if (extra > 0) letter &= 0x3F >> extra;
    for (size_t k = 1; k <= extra && i + 1 + k < caption.size(); ++k) letter = (letter << 6) | (byte(i + 1 + k) & 0x3F);
    if (letter >= U'A' && letter <= U'Z') letter += U'a' - U'A';
    if (letter >= U'А' && letter <= U'Я') letter += U'а' - U'А';
    // Ё lies outside the А–Я range, so it is folded on its own.
    if (letter == U'Ё') letter = U'ё';
    return letter;
  }
  return 0;
}

const char* CommandMenuCaption(TCommandMenu menu) {
  switch (menu) {
    case NoMenu: return "";
    case Program: return "&Программа";
    case Draws: return "&Архив тиражей";
    case Combs: return "&Комбинации";
    case Statistics: return "Стат&истика";
    case Stakes: return "Ста&вки";
    case Ratings: return "&Рейтинг";
    case Tables: return "Ре&гуляры";
    case Script: return "С&ценарий";
    case Systems: return "Систе&мы";
    case Help: return "&Справка";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// Every part appends to the same vector through t, so this call order sets the menu order, and the
// order of entries that share a context-menu place.
std::vector<TCommand> BuildCommandTable(TTemplateMain& main) {
  std::vector<TCommand> table;
  TTableBuilder t(main, table);
  AddProgramCommands(t);
  AddDrawsCommands(t);
  AddCombsCommands(t);
  AddStatisticsCommands(t);
  AddDrawViewsCommands(t);
  AddStakesCommands(t);
  AddRatingsCommands(t);
  AddTablesCommands(t);
  AddScriptCommands(t);
  AddScriptLibraryCommands(t);
  AddSystemsCommands(t);
  AddHelpCommands(t);
  return table;
}

}  // namespace kavrin
