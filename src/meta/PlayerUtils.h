#pragma once
// Reads and writes the level list as the one stored text "DATA". A save replaces the whole
// value and commits it at once; a load always yields all 720 records, taking the default
// record for any that the stored text does not hold readably (one warning says how many).
#include <string>
#include <vector>

#include "meta/Player.h"

namespace gt {

class PlayerUtils {
public:
    static constexpr int kRecords = 720;
    static constexpr int kFieldsPerRecord = 4;

    std::string KEY_DATA = "DATA";
    std::string data;                    // the save text is built here
    std::vector<std::string> dataSplit;  // the comma-terminated fields of the loaded text
    PlayerRef p;                         // the record being built during a load

    void Save(const std::vector<PlayerRef>& list);
    std::vector<PlayerRef> Load();

    // Field readers of the stored text; false when the text is not a value of the kind.
    static bool ParseBool(const std::string& text, bool& out);
    static bool ParseInt(const std::string& text, int& out);

    static constexpr int kBackgrounds = 4;  // play backgrounds 0..3

private:
    // The record whose fields start at `first`; false with `bad` at the first field that
    // does not read.
    bool ReadRecord(size_t first, Player& record, size_t* bad) const;
    // The first field at or after `from` that reads as "True"/"False".
    size_t NextRecordStart(size_t from) const;
};

}  // namespace gt
