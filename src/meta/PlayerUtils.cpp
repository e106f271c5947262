#include "meta/PlayerUtils.h"

#include <charconv>
#include <cstdint>

#include "meta/DataLoader.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {

bool EqualsIgnoringCase(const std::string& text, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return i == text.size();
}

}  // namespace

void PlayerUtils::Save(const std::vector<PlayerRef>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        // An empty slot still takes its place, or every later level would move down one.
        data += list[k] ? list[k]->ToSaveString()
                        : DataLoader::DefaultRecord(static_cast<int>(k) + 1).ToSaveString();
    }
    Prefs::SetString(KEY_DATA, data);
    // Progress is the one thing the player cannot get back, so it does not wait for the
    // end of the frame to reach the disk.
    Prefs::Save();
}

bool PlayerUtils::ParseBool(const std::string& text, bool& out) {
    if (EqualsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool PlayerUtils::ParseInt(const std::string& text, int& out) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return false;
    out = value;
    return true;
}

bool PlayerUtils::ReadRecord(size_t first, Player& record, size_t* bad) const {
    // A field reads when it is a value of its kind in the range the game writes; an
    // added field shows up as a number where none belongs.
    const auto fieldOk = [&](size_t i) {
        if (i >= dataSplit.size()) return false;
        switch (i - first) {
            case 0:
                return ParseBool(dataSplit[i], record.Locked);
            case 1:
                return ParseInt(dataSplit[i], record.Stars) && record.Stars >= 0 &&
                       record.Stars <= 3;
            case 2:
                return ParseInt(dataSplit[i], record.HightScore) && record.HightScore >= 0;
            default:
                return ParseInt(dataSplit[i], record.Background) && record.Background >= 0 &&
                       record.Background < kBackgrounds;
        }
    };
    for (size_t i = first; i < first + kFieldsPerRecord; ++i) {
        if (!fieldOk(i)) {
            *bad = i;
            return false;
        }
    }
    return true;
}

size_t PlayerUtils::NextRecordStart(size_t from) const {
    bool locked = false;
    for (size_t i = from; i < dataSplit.size(); ++i) {
        if (ParseBool(dataSplit[i], locked)) return i;
    }
    return dataSplit.size();
}

std::vector<PlayerRef> PlayerUtils::Load() {
    const std::string stored = Prefs::GetString(KEY_DATA);
    // Every field is followed by a comma, so text after the last comma is a field cut short
    // and is not read.
    dataSplit.clear();
    size_t start = 0;
    for (size_t comma; (comma = stored.find(',', start)) != std::string::npos; start = comma + 1) {
        dataSplit.push_back(stored.substr(start, comma - start));
    }

    std::vector<PlayerRef> list;
    list.reserve(kRecords);
    int defaulted = 0;
    size_t field = 0;
    for (int k = 0; k < kRecords; ++k) {
        p = std::make_shared<Player>();
        size_t bad = 0;
        if (ReadRecord(field, *p, &bad)) {
            field += kFieldsPerRecord;
        } else {
            *p = DataLoader::DefaultRecord(k + 1);
            ++defaulted;
            // A field missing, added or damaged costs its own record only: the next record
            // starts at the next "True"/"False" from the field that did not read.
            field = NextRecordStart(bad);
        }
        p->Level = k + 1;
        p->Name = std::to_string(k + 1);
        list.push_back(p);
    }
    if (defaulted > 0) {
        Log::Warnf(
            "Stored progress \"%s\" is missing or damaged: %d of %d level records were "
            "reset to their defaults",
            KEY_DATA.c_str(), defaulted, kRecords);
    }
    return list;
}

}  // namespace gt
