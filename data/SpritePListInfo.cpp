/*
 * Sorts the frame names of one sheet into tables keyed by sprite type and answers questions about
 * them. A name is cut into words, the sheet's category decides how many words it needs and which
 * of them give the type and the database key, and the name then joins the table of that type. The
 * category therefore has to be set before the first name is added. The lookups go either through
 * FrameTable, which replaces type 0 and bad indexes, or straight to FindTable, which does not.
 */
#include "data/SpritePListInfo.h"

#include <vector>

#include "core/GameHelper.h"
#include "data/SpriteFrameInfo.h"

namespace {

// These replace type 0 in FrameTable: the first on an effect sheet, the second on any other.
const int32_t kDefaultEffectType = 93;
const int32_t kDefaultType = 1;

// The words of a frame name without its extension: "mob_jack_mov_def_01.png" gives
// mob, jack, mov, def, 01.
std::vector<std::string> FrameWords(const std::string& frameName) {
    std::vector<std::string> words;
    words.reserve(6);
    // The first "."-piece: the name without its extension.
    SplitString(frameName.substr(0, frameName.find('.')), "_", words);
    return words;
}

// How many words a frame name needs before its category's routines can read it.
std::size_t WordsNeeded(int32_t category, const std::vector<std::string>& words) {
    // The result guards the fixed word indexes that TypeOf and DBNameOf read, so a change to
    // either has to be matched here.
    switch (category) {
        case SPRITE_CATEGORY_FX:
        case SPRITE_CATEGORY_ITM: return 2;
        case SPRITE_CATEGORY_BOS:
            // A centre part never reads its variant.
            return words.size() >= 3 && words[2] == "center" ? 3 : 4;
        default: return 4;
    }
}

// Key of a table's delay in the animation or effect database.
std::string DBNameOf(int32_t category, const std::vector<std::string>& w) {
    switch (category) {
        case SPRITE_CATEGORY_FX: return w.size() < 3 ? w[0] + "_" + w[1] : w[0] + "_" + w[1] + "_" + w[2];
        case SPRITE_CATEGORY_ITM: return w[0] + "_" + w[1];
        case SPRITE_CATEGORY_BOS: return {};
        // Five words such as mob_jack_mov_def_01 give "mov_def"; any other count gives the third
        // word alone, "mov".
        default: return w.size() == 5 ? w[2] + "_" + w[3] : w[2];
    }
}

// The sprite type of a name's words in a category (words checked present beforehand).
int32_t TypeOf(int32_t category, const std::vector<std::string>& w) {
    switch (category) {
        case SPRITE_CATEGORY_FX: {
            const int32_t group = GetEffectGroup(w[1].c_str());
            if (w.size() < 3) return GetEffectSpriteType(w[1].c_str(), "", group);
            // With exactly three words the second one stands in for the variant.
            return GetEffectSpriteType(w[2].c_str(), (w.size() == 3 ? w[1] : w[3]).c_str(), group);
        }
        case SPRITE_CATEGORY_ITM: return GetItemSpriteType(w[1].c_str());
        case SPRITE_CATEGORY_BOS:
            // The variant can be null for a three-word centre part only, since WordsNeeded asks
            // four words of other boss parts.
            return GetBossPartSpriteType(w[2].c_str(), w.size() > 3 ? w[3].c_str() : nullptr,
                                         GetBossIndex(w[1].c_str()));
        default: return GetMotionSpriteType(w[2].c_str(), w[3].c_str());
    }
}

}  // namespace

SpritePListInfo::SpritePListInfo() : m_pFrameInfos(new engine::IntDictionary()) {}

SpritePListInfo::~SpritePListInfo() {
    // Emptying comes first so that the tables are let go even if someone else still holds the
    // dictionary.
    m_pFrameInfos->removeAll();
    m_pFrameInfos->release();
}

void SpritePListInfo::AddFrame(const std::string& frameName) {
    const std::vector<std::string> words = FrameWords(frameName);
    if (words.size() < WordsNeeded(m_eCategory, words)) return;
    const int32_t type = TypeOf(m_eCategory, words);
    if (SpriteFrameInfo* table = FindTable(type)) {
        table->AddFrameName(frameName);
        // Sorting after each addition makes the index follow byte order, not arrival order. The
        // digits need equal width for that: "_10" would sort before "_2".
        table->SetFrameArraySortting();
        return;
    }
    // The first frame of a type names the table's delay for good.
    auto* table = new SpriteFrameInfo(DBNameOf(m_eCategory, words));
    table->AddFrameName(frameName);
    m_pFrameInfos->setObject(table, type);
    // Gives up the reference that came with new, leaving the table to the dictionary.
    table->release();
}

void SpritePListInfo::Clear() { m_pFrameInfos->removeAll(); }

SpriteFrameInfo* SpritePListInfo::FindTable(int32_t type) const {
    return dynamic_cast<SpriteFrameInfo*>(m_pFrameInfos->objectForKey(type));
}

const SpriteFrameInfo* SpritePListInfo::FrameTable(int32_t& type, int& index) const {
    // Both arguments are rewritten in place: type 0 with index 5 becomes 93 and 0 on an effect
    // sheet. For a table of 3 frames, index 7 becomes 0 and the type stays.
    if (type == SPRITE_TYPE_NONE) {
        type = m_eCategory == SPRITE_CATEGORY_FX ? kDefaultEffectType : kDefaultType;
        index = 0;
    }
    const SpriteFrameInfo* table = FindTable(type);
    if (table != nullptr && (index < 0 || index >= table->GetFrameCount())) index = 0;
    return table;
}

std::string SpritePListInfo::GetSpriteFrameName(int32_t type, int index) const {
    const SpriteFrameInfo* table = FrameTable(type, index);
    return table != nullptr ? table->GetFrameName(index) : std::string();
}

engine::SpriteFrame* SpritePListInfo::GetSpriteFrame(int32_t type, int index) const {
    const SpriteFrameInfo* table = FrameTable(type, index);
    return table != nullptr ? table->GetFrame(index) : nullptr;
}

int SpritePListInfo::GetSpriteFrameCount(int32_t type) const {
    // Type 0 is not turned into the default table here or in the delay, animation and
    // database-name calls, unlike in the frame lookups.
    const SpriteFrameInfo* table = FindTable(type);
    return table ? table->GetFrameCount() : 0;
}

float SpritePListInfo::GetSpriteFrameDelay(int32_t type) const {
    const SpriteFrameInfo* table = FindTable(type);
    return table ? table->GetDelay() : 0.0f;
}

void SpritePListInfo::SetSpriteFrameDelay(int32_t type, float seconds) {
    if (SpriteFrameInfo* table = FindTable(type)) table->SetDelay(seconds);
}

engine::Animation* SpritePListInfo::GetSpriteAnimation(int32_t type) const {
    const SpriteFrameInfo* table = FindTable(type);
    return table ? table->GetAnimation() : nullptr;
}

std::string SpritePListInfo::GetSpriteDBName(int32_t type) const {
    const SpriteFrameInfo* table = FindTable(type);
    return table ? table->GetDBName() : std::string();
}

bool SpritePListInfo::HasSpriteType(int32_t type) const {
    int index = 0;
    const SpriteFrameInfo* table = FrameTable(type, index);
    return table != nullptr && table->GetFrameCount() > 0;
}

// The insertion reports whether the type was new. Clear leaves this set alone, so a type already
// told stays told.
bool SpritePListInfo::FirstTellOf(int32_t type) const { return m_told.insert(type).second; }

std::string SpritePListInfo::GetAnyFrameName() const {
    for (const auto& entry : *m_pFrameInfos) {
        if (const auto* table = dynamic_cast<const SpriteFrameInfo*>(entry.second))
            if (table->GetFrameCount() > 0) return table->GetFrameName(0);
    }
    return {};
}
