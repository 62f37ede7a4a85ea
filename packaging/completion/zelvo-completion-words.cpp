// Writes the bash completion of `zelvo` from its template, filling in the names the settings
// code itself knows: the settings record's editable fields (for `config set`), the settings
// pages and each page's controls (for `config apply`). Generated at build time, so the
// completion never lists a field or control the program does not have.
#include "settings/ZLVFileDataField.h"
#include "settings/ZLVSettingPages.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char kPlaceholder[] = "@ZELVO_COMPLETION_WORDS@";

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

std::string editableFieldNames()
{
    std::vector<std::string> names;
    for (const ZLVFileDataField& field : ZLVFileDataField::all()) {
        if (field.role == ZLVFieldRole::Editable)
            names.emplace_back(field.name);
    }
    return joined(names);
}

std::string editableControlNames(const std::string& page)
{
    const std::unique_ptr<ZLVSettingPageModel> model = ZLVSettingPages::create(page);
    std::vector<std::string> names;
    for (const ZLVSettingControl& control : model->controls()) {
        if (control.editable)
            names.push_back(control.name);
    }
    return joined(names);
}

// Shell assignments; page and control names are plain identifiers, so no quoting is needed
// beyond the double quotes around each list.
std::string completionWords()
{
    std::ostringstream out;
    out << "_zelvo_config_fields=\"" << editableFieldNames() << "\"\n";
    out << "_zelvo_config_pages=\"" << joined(ZLVSettingPages::names()) << "\"\n";
    out << "_zelvo_config_controls() {\n    case \"$1\" in\n";
    for (const std::string& page : ZLVSettingPages::names())
        out << "        " << page << ") echo \"" << editableControlNames(page) << "\" ;;\n";
    out << "    esac\n}";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: zelvo-completion-words TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(kPlaceholder);
    if (!in || at == std::string::npos) {
        std::cerr << "zelvo-completion-words: " << argv[1] << " has no " << kPlaceholder << '\n';
        return 1;
    }
    text.replace(at, sizeof kPlaceholder - 1, completionWords());
    std::ofstream out(argv[2], std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "zelvo-completion-words: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
