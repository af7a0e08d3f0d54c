/*
 * Turns the JSON text of the service settings into a ServiceSettings object that is usable
 * whatever the text holds. Load reads the file up to a size limit and hands the text to Parse,
 * which starts from the defaults and lets a Reader overwrite one field at a time, each only after
 * its type and value pass a check. Failures become lines in the caller's problems list and do not
 * stop the remaining fields from being read. Instance holds the settings the other services
 * consult.
 */
#include "platform/services/ServiceSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedFile.h"

namespace railslide::platform {

namespace {

constexpr std::size_t MaxTextLength = 1000;

// Compares as unsigned char, since a plain char may be signed: a UTF-8 byte such as 0xC3 would
// then be negative, fall under 0x20 and be taken for a control character.
bool HasControlOrSpace(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

bool IsWebAddress(std::string_view s) {
    // Empty is a valid value here: it stands for having no address, and so can replace a default.
    if (s.empty()) return true;
    if (s.size() > MaxTextLength || HasControlOrSpace(s)) return false;
    const bool https = s.starts_with("https://") && s.size() > 8;
    const bool http = s.starts_with("http://") && s.size() > 7;
    return https || http;
}

bool IsRatingAddress(std::string_view s) {
    // The market scheme is decided here alone; everything else, the empty text included, follows
    // the rules of IsWebAddress.
    if (s.starts_with("market://")) return s.size() > 9 && s.size() <= MaxTextLength && !HasControlOrSpace(s);
    return IsWebAddress(s);
}

// Dotted names such as com.railslide.game: at least two parts, each a letter then letters,
// digits or underscores.
bool IsPackageIdentifier(std::string_view s) {
    if (s.empty() || s.size() > 255) return false;
    int parts = 0;
    std::size_t start = 0;
    // Runs while start equals the size as well, so that a trailing dot is seen as an empty last
    // part: in "a.b." start reaches 4, the size, and the part is refused. Without a trailing dot,
    // as in "a.b", the last step puts start at 4, past the size of 3, and the loop ends with two
    // parts.
    while (start <= s.size()) {
        const std::size_t dot = std::min(s.find('.', start), s.size());
        const std::string_view part = s.substr(start, dot - start);
        if (part.empty()) return false;
        const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (!alpha(part[0])) return false;
        for (const char c : part) {
            if (!alpha(c) && !(c >= '0' && c <= '9') && c != '_') return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

// Copies checked fields out of one parsed document. Each reading method leaves its output
// untouched when the field is absent, silently, or refused, with a line in problems; that is how
// defaults survive. It holds references only, so the document, the file name and the list must
// outlive it.
class Reader {
public:
    Reader(const nlohmann::json& doc, const std::string& fileName, std::vector<std::string>& problems)
        : doc(doc), fileName(fileName), problems(problems) {}

    void Refuse(std::string_view field, std::string_view why) const {
        problems.push_back(fileName + ": field \"" + std::string(field) + "\" " + std::string(why) + "; the default is kept");
    }

    void Text(const char* field, std::string& out, bool (*valid)(std::string_view), const char* rule) const {
        const auto it = doc.find(field);
        if (it == doc.end()) return;
        if (!it->is_string()) return Refuse(field, "must be text");
        // Taken by reference, which get_ref permits only for the type actually stored; the
        // is_string test above has to come first.
        const auto& value = it->get_ref<const std::string&>();
        if (!valid(value)) return Refuse(field, rule);
        out = value;
    }

    void Flag(const char* field, bool& out) const {
        const auto it = doc.find(field);
        if (it == doc.end()) return;
        if (!it->is_boolean()) return Refuse(field, "must be true or false");
        out = it->get<bool>();
    }

    void Number(const char* field, float& out, float lo, float hi) const {
        const auto it = doc.find(field);
        if (it == doc.end()) return;
        if (!it->is_number()) return Refuse(field, "must be a number");
        const double value = it->get<double>();
        // Checked as a double, before narrowing to float, so a huge number is refused instead of
        // being converted out of range. Both bounds are allowed: for 0.5 to 60, 60 passes and 60.5
        // is refused with "must be between 0.5 and 60".
        if (!std::isfinite(value) || value < lo || value > hi) {
            std::ostringstream rule;
            rule << "must be between " << lo << " and " << hi;
            return Refuse(field, rule.str());
        }
        out = static_cast<float>(value);
    }

private:
    const nlohmann::json& doc;
    const std::string& fileName;
    std::vector<std::string>& problems;
};

}  // namespace

ServiceSettings ServiceSettings::Parse(const std::string& text, const std::string& fileName,
                                       std::vector<std::string>& problems) {
    ServiceSettings settings;
    nlohmann::json doc;
    try {
        // The false turns off parse exceptions: bad syntax comes back as a discarded value. The
        // catch brings an exception to the same value, so one test below covers both.
        doc = nlohmann::json::parse(text, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        doc = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(fileName + ": not a JSON object; the service defaults are used");
        return settings;
    }
    // Serves only to report unknown names, such as a misspelt field. A new setting needs its name
    // here as well as a read call below, or it would be read and still reported as ignored.
    static constexpr std::string_view Known[] = {"rewardedVideoNetwork", "demoVideoSeconds", "shareEnabled",
                                                 "shareMessage",         "makersPageUrl",    "ratingPageUrl",
                                                 "packageIdentifier",    "socialPlatform",   "developmentPanel"};
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const std::string_view k : Known) known = known || k == key;
        // Written as JSON writes it, so a name with a line break or a quote in it stays on one line.
        if (known) continue;
        // The replace handler puts a substitute character in place of invalid UTF-8, where the
        // default handler would throw while the report is being written.
        const std::string name = nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        problems.push_back(fileName + ": unknown field " + name + " is ignored");
    }
    // From here each field stands alone: with "demoVideoSeconds" at 100 and "shareEnabled" false,
    // the first is refused and stays 5 while the second is taken.
    const Reader read(doc, fileName, problems);
    read.Text("rewardedVideoNetwork", settings.rewardedVideoNetwork,
              [](std::string_view s) { return s == "none" || s == "demo"; }, "must be \"none\" or \"demo\"");
    read.Number("demoVideoSeconds", settings.demoVideoSeconds, 0.5f, 60.0f);
    read.Flag("shareEnabled", settings.shareEnabled);
    read.Text("shareMessage", settings.shareMessage, [](std::string_view s) { return s.size() <= MaxTextLength; },
              "must be at most 1000 bytes");
    read.Text("makersPageUrl", settings.makersPageUrl, IsWebAddress,
              "must be an http or https address without spaces, or empty");
    read.Text("ratingPageUrl", settings.ratingPageUrl, IsRatingAddress,
              "must be an http, https or market address without spaces, or empty");
    // Unlike the two addresses, an empty identifier is refused, so parsed settings always have one
    // for RatingAddress to fall back on.
    read.Text("packageIdentifier", settings.packageIdentifier, IsPackageIdentifier,
              "must be a dotted name such as com.example.game");
    read.Text("socialPlatform", settings.socialPlatform,
              [](std::string_view s) { return s == "offline" || s == "none"; }, "must be \"offline\" or \"none\"");
    read.Flag("developmentPanel", settings.developmentPanel);
    return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    // No further than any settings file could reach, so that a huge file or a device that
    // never ends is refused rather than read into memory whole.
    constexpr std::size_t LargestFile = std::size_t{1} << 20;
    std::string text;
    const BoundedRead read = ReadBoundedFile(file, LargestFile, text);
    if (!read.Ok()) {
        problems.push_back(file.string() + ": " + (read.Missing() ? std::string("cannot be read") : read.problem) +
                           "; the service defaults are used");
        return {};
    }
    return Parse(text, file.string(), problems);
}

std::string ServiceSettings::RatingAddress() const {
    return ratingPageUrl.empty() ? "market://details?id=" + packageIdentifier : ratingPageUrl;
}

// One object, made with the defaults at first use and handed out by mutable reference: assigning
// to it changes what every later reader sees.
ServiceSettings& ServiceSettings::Instance() {
    static ServiceSettings settings;
    return settings;
}

}  // namespace railslide::platform
