#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/io/plist.h"

#include <optional>
#include <set>
#include <string>

namespace game {

// The read-only table of tunables from "static_data.plist" (how much an offer grants, the price of
// the lottery box). One shared instance, made on first use and kept for the life of the process.
// Every value is taken as text and converted by the lookup that reads it; a key that is missing, or
// whose value is not a scalar, reads as empty text and so as the zero of every conversion.
//
// A missing or unreadable file is not an error the player sees: the table is then empty, every key
// reads as its zero, and one log line says why.
class StaticData : public engine::Ref {
public:
    // The shared table; the first call creates it and loads the file.
    static StaticData* sharedStaticData();
    // Releases the shared table and forgets it; the next `sharedStaticData` loads the file again.
    static void purge();

    // Loads the file named by `getStaticDataPath` through the resource paths. Always succeeds: a file
    // that cannot be used leaves the table empty.
    bool init();

    // The file the table is read from, "static_data.plist".
    virtual std::string getStaticDataPath() const;

    // The value as text.
    std::string stringFromKey(std::string key) const;
    // The leading decimal integer of the text ("12abc" gives 12); 0 when there is none, and for a
    // tunable of the game refused at load (wrong kind, out of range).
    int intFromKey(const std::string& key) const;
    // The leading decimal number of the text; 0 when there is none.
    float floatFromKey(const std::string& key) const;
    // False for empty text, "0" and "false"; true for any other text ("no" included).
    bool booleanFromKey(const std::string& key) const;
    // "{x,y}"; a zero point for anything else.
    engine::Vec2 pointFromKey(const std::string& key) const;
    // "{{x,y},{w,h}}"; a zero rectangle for anything else.
    engine::Rect rectFromKey(const std::string& key) const;
    // "{w,h}"; a zero size for anything else.
    engine::Size sizeFromKey(const std::string& key) const;

protected:
    StaticData() = default;
    ~StaticData() override;

private:
    // Logs one line for each tunable of the game that is of the wrong kind or out of its range, and
    // remembers it so that it reads as 0.
    void refuseUnusableTunables();

    std::string staticDataPath_ = "static_data.plist";
    std::set<std::string, std::less<>> refused_;
    // The loaded dictionary; nothing when the file could not be used.
    std::optional<engine::PlistValue> dictionary_;
};

} // namespace game
