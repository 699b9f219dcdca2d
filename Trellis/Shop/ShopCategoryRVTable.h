#pragma once
// ShopCategoryRVTable: which shop categories ask for a rewarded video for their next item, kept in the
// stored preferences under "nagradni_videa_raspored" as one compact JSON object, one member per category
// key in the order the categories were first seen:
//   {"Vanity_rv":{"WatchRv":true,"LastUpdatedTicks":638400000000000000},"Plants_rv":{...}}
// Every change is written at once.
//
// Release rule: when a category is set and every other category asks for a video, the one set longest
// ago goes back to money, so the player always has something to buy with money.
//
// A stored table that is not of this form (not JSON, a member that is not an object, a flag that is not
// true or false, a time that is not a whole number within the calendar) is damaged: it is kept under
// "nagradni_videa_raspored.damaged", an error names the key and what is wrong, and the table starts
// empty. The table is created on first use and loads then; a test that installs another store calls
// LoadRVTable() to read it. Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "Plinth/Singleton.h"
#include "Trellis/Shop/RVEntry.h"

namespace Marlow::Trellis::Shop {

class ShopCategory;

class ShopCategoryRVTable : public Plinth::Singleton<ShopCategoryRVTable> {
public:
    static constexpr const char* KeyRvTable = "nagradni_videa_raspored";

    bool GetWatchRV(const ShopCategory& category);
    void SetWatchRV(const ShopCategory& category, bool watchRv);
    // The entry under the key; a missing one is added (not watching, never updated) and saved.
    RVEntry& GetEntryForKey(const std::string& key);

    void LoadRVTable();
    void SaveRVTable() const;

    // The category's key in the table: its asset's name and "_rv".
    static std::string GetCategoryName(const ShopCategory& category);

    // The table as stored, and the reverse; Parse gives nothing and says why when the text is not a table.
    using Entries = std::deque<std::pair<std::string, RVEntry>>;
    static std::string Write(const Entries& entries);
    static std::optional<Entries> Parse(const std::string& text, std::string& problem);

    const Entries& AllEntries() const { return entries; }

private:
    friend class Plinth::Singleton<ShopCategoryRVTable>;
    ShopCategoryRVTable() { LoadRVTable(); }

    RVEntry* Find(const std::string& key);

    // In insertion order; a deque keeps the entries handed out in place as more are added.
    Entries entries;
};

}  // namespace Marlow::Trellis::Shop
