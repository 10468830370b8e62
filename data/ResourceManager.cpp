/*
 * Loads sprite sheets on first use and keeps two dictionaries in step, one of frame tables and one
 * of batch holders, both keyed by the sheet path. GetBatchNode drives a load: frames go into the
 * shared frame cache, the picture becomes a batch, then the tables get their delays from the
 * databases and their animations from the cached frames. LoadResourceCache picks the preloads by
 * scene state, and for the game scene LoadBatchNode hangs the batches in the running scene's play
 * field. RemoveResource empties the frame cache and both dictionaries, after which the next
 * request loads again.
 */
#include "data/ResourceManager.h"

#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/SpriteBatchNode.h"
#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/Log.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace {

// Seconds per frame, so ten frames a second; used for sheets whose category has no database and
// for databases that were not read.
const float kDefaultFrameDelay = 0.1f;

// Batch tags (enObjectTag): also the batches' drawing order in the play field.
enum : int {
    // Values must differ from those of the play field's other children: LoadBatchNode takes a tag
    // already present as a sheet already placed and skips it.
    kTagGud10 = 3,
    kTagGud20 = 4,
    kTagGud30 = 5,
    kTagGud40Fire = 6,
    kTagGud40 = 7,
    kTagGud50 = 8,
    kTagBoss10 = 9,
    kTagBoss20 = 10,
    kTagBoss30 = 11,
    kTagBoss40 = 12,
    kTagBoss50 = 13,
    kTagSumo = 16,
    kTagBigno = 17,
    kTagBeast = 18,
    kTagFirebreath = 19,
    kTagNinja = 20,
    kTagFireball = 21,
    kTagDash = 22,
    kTagOwl = 23,
    kTagPumpkin = 24,
    kTagGhost = 25,
    kTagItem = 31,
    kTagFx02 = 32,
    kTagFx01 = 33,
    kTagPlayer = 34,
};

// The path doubles as the dictionary key, so a sheet listed in several tables must be spelled the
// same way in each to be loaded once.
struct SheetTag {
    const char* path;
    int tag;
};

// Loaded for every level, ahead of the world's own sheets.
const SheetTag kCommonSheets[] = {
    {"zwoptex/chr_1up.plist", kTagPlayer},  {"zwoptex/mob_jack.plist", kTagPumpkin},
    {"zwoptex/mob_ghost.plist", kTagGhost}, {"zwoptex/itm_01.plist", kTagItem},
    {"zwoptex/fx_01.plist", kTagFx01},      {"zwoptex/fx_02.plist", kTagFx02},
};

// LoadGameSceneSheets loads just one of the five world tables, so sheets that several worlds need,
// such as mob_bigno, are repeated in each with the same tag.
const SheetTag kWorld1Sheets[] = {
    {"zwoptex/mob_bigno.plist", kTagBigno},
    {"zwoptex/mob_beast.plist", kTagBeast},
    {"zwoptex/mob_firebreath.plist", kTagFirebreath},
    {"zwoptex/mob_gud10.plist", kTagGud10},
    {"zwoptex/bos_10.plist", kTagBoss10},
};
const SheetTag kWorld2Sheets[] = {
    {"zwoptex/mob_bigno.plist", kTagBigno},           {"zwoptex/mob_beast.plist", kTagBeast},
    {"zwoptex/mob_firebreath.plist", kTagFirebreath}, {"zwoptex/mob_ninja.plist", kTagNinja},
    {"zwoptex/mob_gud20.plist", kTagGud20},           {"zwoptex/bos_20.plist", kTagBoss20},
};
const SheetTag kWorld3Sheets[] = {
    {"zwoptex/mob_bigno.plist", kTagBigno},
    {"zwoptex/mob_beast.plist", kTagBeast},
    {"zwoptex/mob_firebreath.plist", kTagFirebreath},
    {"zwoptex/mob_ninja.plist", kTagNinja},
    {"zwoptex/mob_sumo.plist", kTagSumo},
    {"zwoptex/mob_gud30.plist", kTagGud30},
    {"zwoptex/bos_30.plist", kTagBoss30},
};
const SheetTag kWorld4Sheets[] = {
    {"zwoptex/mob_bigno.plist", kTagBigno}, {"zwoptex/mob_beast.plist", kTagBeast},
    {"zwoptex/mob_ninja.plist", kTagNinja}, {"zwoptex/mob_fireball.plist", kTagFireball},
    {"zwoptex/mob_gud40.plist", kTagGud40}, {"zwoptex/mob_gud40fire.plist", kTagGud40Fire},
    {"zwoptex/bos_40.plist", kTagBoss40},
};
const SheetTag kWorld5Sheets[] = {
    {"zwoptex/mob_dash.plist", kTagDash},
    {"zwoptex/mob_owl.plist", kTagOwl},
    {"zwoptex/mob_gud50.plist", kTagGud50},
    {"zwoptex/bos_50.plist", kTagBoss50},
};

// The stage-selection pictures the loading scene puts into the texture cache, in order.
const char* const kStageSelectPictures[] = {
    "Ui/stage/ui_map_bg.png",
    "Ui/stage/ui_sc_had_bg.png",
    "Ui/stage/ui_sc_had_st01_bg01.png",
    "Ui/stage/ui_sc_had_st02_bg01.png",
    "Ui/stage/ui_sc_had_st03_bg01.png",
    "Ui/stage/ui_sc_had_st04_bg01.png",
    "Ui/stage/ui_sc_had_st05_bg01.png",
    "Ui/stage/ui_sc_had_stg00_clo.png",
    "Ui/stage/ui_sc_had_stg02_clo.png",
    "Ui/stage/ui_sc_had_stg03_clo.png",
    "Ui/stage/ui_sc_had_stg04_01.png",
    "Ui/stage/ui_sc_had_stg04_02.png",
    "Ui/stage/ui_sc_had_stg04_03.png",
    "Ui/stage/ui_sc_had_stg04_clo.png",
    "Ui/stage/ui_sc_had_stg05_bobl_01.png",
    "Ui/stage/ui_sc_had_stg05_bobl_02.png",
    "Ui/stage/ui_sc_had_stg05_bobl_03.png",
    "Ui/stage/ui_sc_had_stg05_bobl_04.png",
    "Ui/stage/ui_sc_had_stg05_bobl_05.png",
    "Ui/stage/ui_sc_had_stg05_bobl_06.png",
    "Ui/stage/ui_sc_had_stg05_bobl_07.png",
    "Ui/stage/ui_sc_had_stg05_bobl_08.png",
    "Ui/stage/ui_sc_had_stg05_bobl_09.png",
    "Ui/stage/ui_sc_had_stg05_bobl_10.png",
    "Ui/stage/ui_sc_had_stg05_bobl_11.png",
    "Ui/stage/ui_sc_had_stg05_clo.png",
    "Ui/stage/ui_sc_img_edge.png",
    "Ui/stage/ui_sc_img_line.png",
    "Ui/stage/ui_sc_img_onekill.png",
    "Ui/stage/ui_sc_img_page01.png",
    "Ui/stage/ui_sc_img_page02.png",
    "Ui/stage/ui_sc_img_score.png",
    "Ui/stage/ui_sc_img_stage.png",
    "Ui/stage/ui_sc_img_star01.png",
    "Ui/stage/ui_sc_img_star02.png",
    "Ui/stage/ui_sc_img_star03.png",
    "Ui/stage/ui_sc_img_star04.png",
    "Ui/stage/ui_sc_img_star05.png",
    "Ui/stage/ui_sc_img_star06.png",
    "Ui/stage/ui_sc_img_star07.png",
    "Ui/stage/ui_sc_img_stg1.png",
    "Ui/stage/ui_sc_img_stg02.png",
    "Ui/stage/ui_sc_img_stg03.png",
    "Ui/stage/ui_sc_img_stg04.png",
    "Ui/stage/ui_sc_img_stg05.png",
    "Ui/stage/ui_sc_img_unha_01.png",
    "Ui/stage/ui_sc_img_unha_02.png",
    "Ui/stage/ui_sc_ori_bg.png",
    "Ui/stage/ui_sc_ori_st01_bg01.png",
    "Ui/stage/ui_sc_ori_st02_bg01.png",
    "Ui/stage/ui_sc_ori_st03_bg01.png",
    "Ui/stage/ui_sc_ori_st04_bg01.png",
    "Ui/stage/ui_sc_ori_st05_bg01.png",
    "Ui/stage/ui_sc_ori_stg00_01.png",
    "Ui/stage/ui_sc_ori_stg00_02.png",
    "Ui/stage/ui_sc_ori_stg00_clo.png",
    "Ui/stage/ui_sc_ori_stg01_01.png",
    "Ui/stage/ui_sc_ori_stg01_02.png",
    "Ui/stage/ui_sc_ori_stg01_03.png",
    "Ui/stage/ui_sc_ori_stg02_01.png",
    "Ui/stage/ui_sc_ori_stg02_02.png",
    "Ui/stage/ui_sc_ori_stg02_03.png",
    "Ui/stage/ui_sc_ori_stg02_04.png",
    "Ui/stage/ui_sc_ori_stg02_clo.png",
    "Ui/stage/ui_sc_ori_stg03_01.png",
    "Ui/stage/ui_sc_ori_stg03_02.png",
    "Ui/stage/ui_sc_ori_stg03_03.png",
    "Ui/stage/ui_sc_ori_stg03_04.png",
    "Ui/stage/ui_sc_ori_stg03_05.png",
    "Ui/stage/ui_sc_ori_stg03_06.png",
    "Ui/stage/ui_sc_ori_stg03_07.png",
    "Ui/stage/ui_sc_ori_stg03_08.png",
    "Ui/stage/ui_sc_ori_stg03_09.png",
    "Ui/stage/ui_sc_ori_stg03_10.png",
    "Ui/stage/ui_sc_ori_stg03_11.png",
    "Ui/stage/ui_sc_ori_stg03_clo.png",
    "Ui/stage/ui_sc_ori_stg04_01.png",
    "Ui/stage/ui_sc_ori_stg04_02.png",
    "Ui/stage/ui_sc_ori_stg04_03.png",
    "Ui/stage/ui_sc_ori_stg04_clo.png",
    "Ui/stage/ui_sc_ori_stg05_01.png",
    "Ui/stage/ui_sc_ori_stg05_02.png",
    "Ui/stage/ui_sc_ori_stg05_03.png",
    "Ui/stage/ui_sc_ori_stg05_04.png",
    "Ui/stage/ui_sc_ori_stg05_05.png",
    "Ui/stage/ui_sc_ori_stg05_clo.png",
    "Ui/stage/ui_sc_img_side_l.png",
    "Ui/stage/ui_sc_img_side_r.png",
    "Ui/btn/ui_sc_btn_back.png",
    "Ui/btn/ui_sc_btn_eage_01.png",
    "Ui/btn/ui_sc_btn_eage_02.png",
    "Ui/btn/ui_sc_btn_hard_01.png",
    "Ui/btn/ui_sc_btn_hard_02.png",
    "Ui/btn/ui_sc_btn_hard_03.png",
    "Ui/btn/ui_sc_btn_lock.png",
    "Ui/btn/ui_sc_btn_normal_01.png",
    "Ui/btn/ui_sc_btn_normal_02.png",
    "Ui/btn/ui_sc_btn_stg_01.png",
    "Ui/btn/ui_sc_btn_stg_02.png",
    "Ui/btn/ui_sc_btn_stg_03.png",
    "Ui/btn/ui_sc_btn_stg_04.png",
    "Ui/btn/ui_sc_btn_stg_05.png",
    "Ui/btn/ui_sc_btn_stg_06.png",
    "Ui/btn/ui_sc_btn_stg_07.png",
    "Ui/btn/ui_sc_btn_stg_08.png",
    "Ui/btn/ui_sc_btn_stg_09.png",
    "Ui/btn/ui_sc_btn_stg_10.png",
};

// "zwoptex/mob_jack.plist" gives "mob_jack".
std::string SheetBaseName(const std::string& path) {
    // Keeps what stands before the first dot, then the last folder piece of that. front() and
    // back() need at least one piece; GetBatchNode turns empty paths away before they get here.
    std::vector<std::string> pieces;
    SplitString(path, ".", pieces);
    std::vector<std::string> folders;
    SplitString(pieces.front(), "/", folders);
    return folders.back();
}

std::string SheetPicture(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot counts as an extension only after the last slash: "zwoptex/mob_jack.plist" becomes
    // "zwoptex/mob_jack.png", while "a.b/sheet" keeps its folder and becomes "a.b/sheet.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// A table's seconds per frame. A database that could not be read was reported once when it
// was loaded; its tables run at the default rather than report the same lack per table.
float TableDelay(const SpritePListInfo& sheet, const SpriteFrameInfo& table) {
    // The sheet's category picks the database: characters and mobs use the animation one, effects
    // and items the effect one. The entry is then found by the sheet's base name and the table's
    // own database name.
    CDBManager* db = CSingleton<CDBManager>::GetSingleton();
    switch (sheet.GetSpriteCategoryType()) {
        case SPRITE_CATEGORY_CHR:
        case SPRITE_CATEGORY_MOB:
            if (db->GetAnimationDictionary() == nullptr) return kDefaultFrameDelay;
            return db->GetAnimationDelay(sheet.GetBaseName().c_str(), table.GetDBName().c_str());
        case SPRITE_CATEGORY_FX:
        case SPRITE_CATEGORY_ITM:
            if (db->GetEffectDictionary() == nullptr) return kDefaultFrameDelay;
            return db->GetEffectDelay(sheet.GetBaseName().c_str(), table.GetDBName().c_str());
        default: return kDefaultFrameDelay;
    }
}

// An animation of the table's frames from the frame cache, in list order.
engine::Animation* TableAnimation(const SpriteFrameInfo& table, float delay) {
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    std::vector<engine::SpriteFrame*> frames;
    frames.reserve(static_cast<std::size_t>(table.GetFrameCount()));
    for (int i = 0; i < table.GetFrameCount(); ++i) {
        // Names the cache does not know are skipped, so the animation can have fewer frames than
        // the table and a position in it need not match the table's index.
        if (engine::SpriteFrame* frame = cache.spriteFrameByName(table.GetFrameName(i))) frames.push_back(frame);
    }
    return engine::Animation::create(frames, delay);
}

engine::Node* PlayField() {
    // The cast gives null both when no scene is running and when the running one is not a
    // CBasicScene; LoadBatchNode then does nothing.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene != nullptr ? scene->GetViewLayer() : nullptr;
}

}  // namespace

CResourceManager::CResourceManager()
    : m_pPlistInfos(new engine::Dictionary()), m_pBatchNodes(new engine::Dictionary()) {}

CResourceManager::~CResourceManager() {
    m_pPlistInfos->release();
    m_pBatchNodes->release();
}

CSpriteBatchNode* CResourceManager::GetBatchNode(const char* path) {
    if (path == nullptr || *path == '\0') {
        engine::reportError("resources: a sprite sheet without a path was asked for");
        return nullptr;
    }
    const std::string key(path);
    // A holder is filed only after the sheet's frame tables, so finding one means both parts were
    // loaded and the work below can be skipped.
    if (auto* holder = static_cast<CSpriteBatchNode*>(m_pBatchNodes->objectForKey(key))) return holder;
    // Nothing needs undoing here, because AddPlistInfo files its entry only after the frame cache
    // has accepted the sheet.
    if (!AddPlistInfo(key)) return nullptr;
    if (!CreateBatchNode(key)) {
        // Keep no half-loaded sheet: the next use tries again.
        m_pPlistInfos->removeObjectForKey(key);
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(key);
        return nullptr;
    }
    // Comes last because it works on the tables that AddPlistInfo filed, and it is reached only
    // once the sheet is sure to be kept.
    PlistToFrameCacheAndAnimation(key);
    return static_cast<CSpriteBatchNode*>(m_pBatchNodes->objectForKey(key));
}

SpritePListInfo* CResourceManager::GetPlistInfo(const char* path) const {
    // The key is built as a std::string, which must not be made from a null pointer.
    if (path == nullptr) return nullptr;
    return static_cast<SpritePListInfo*>(m_pPlistInfos->objectForKey(path));
}

// Reads the sheet once, into the frame cache, and files the frame names it brought.
bool CResourceManager::AddPlistInfo(const std::string& path) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    if (!cache.addSpriteFramesWithFile(path)) return false;  // the cache has said why
    auto* info = new SpritePListInfo();
    // TableDelay later reads the category and base name set here to choose the database and look
    // up its entries.
    info->SetSpriteCategoryType(GetSheetCategoryType(path));
    info->SetBaseName(SheetBaseName(path));
    for (const std::string& name : cache.frameNamesOfFile(path)) info->AddFrame(name);
    m_pPlistInfos->setObject(info, path);
    // Drops the reference from new, leaving the dictionary as the owner; removing the entry is
    // then enough to let the info go.
    info->release();
    return true;
}

bool CResourceManager::CreateBatchNode(const std::string& path) {
    // The holder arrives with a reference that belongs to this method, which is given back once
    // the dictionary has it.
    CSpriteBatchNode* holder = CSpriteBatchNode::CreateWithPicture(SheetPicture(path));
    if (holder == nullptr) return false;
    m_pBatchNodes->setObject(holder, path);
    holder->release();
    return true;
}

// The sheet's frames are in the frame cache already (AddPlistInfo); here every table gets
// its delay and animation.
void CResourceManager::PlistToFrameCacheAndAnimation(const std::string& path) {
    SpritePListInfo* info = GetPlistInfo(path.c_str());
    if (info == nullptr) return;
    for (const auto& entry : *info->GetSpriteFrameInfo()) {
        auto* table = static_cast<SpriteFrameInfo*>(entry.second);
        // The delay is needed twice: stored on the table for later readers and built into the
        // animation, so both agree after a first load.
        const float delay = TableDelay(*info, *table);
        table->SetDelay(delay);
        table->SetAnimation(TableAnimation(*table, delay));
    }
}

void CResourceManager::AllPlistToFrameCacheAndAnimation() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const auto& sheet : *m_pPlistInfos) {
        // Frames must be back in the cache before the tables are walked, since TableAnimation
        // finds them there by name and leaves out those it misses.
        cache.addSpriteFramesWithFile(sheet.first);
        auto* info = static_cast<SpritePListInfo*>(sheet.second);
        for (const auto& entry : *info->GetSpriteFrameInfo()) {
            auto* table = static_cast<SpriteFrameInfo*>(entry.second);
            // The databases are not asked again. A table loaded with a delay of 0.1 keeps that
            // stored value while its new animation runs at 0.2, five frames a second.
            table->SetAnimation(TableAnimation(*table, kRebuiltFrameDelay));
        }
    }
}

void CResourceManager::LoadBatchNode(const char* path, int tag) {
    engine::Node* field = PlayField();
    // Checked before GetBatchNode, so without a play field, or with the tag already taken, the
    // sheet is not even loaded.
    if (field == nullptr || field->getChildByTag(tag) != nullptr) return;
    CSpriteBatchNode* holder = GetBatchNode(path);
    if (holder == nullptr) return;
    // The first tag is the z-order and the second the child tag that the check above looks for on
    // the next call.
    field->addChild(holder->GetSpriteBatchNode(), tag, tag);
}

void CResourceManager::LoadResourceCache() {
    // Scene states other than loading and game preload nothing.
    switch (CSingleton<CGameManager>::GetSingleton()->GetSceneState()) {
        case SCENE_LOADING: {
            CDBManager* db = CSingleton<CDBManager>::GetSingleton();
            CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
            // A database without a name leaves that sound unloaded.
            for (int i = 0; i < CDBManager::kBgmCount; ++i) {
                // The name is dereferenced to test for emptiness, so GetBgmName must give an empty
                // string, not null, for a missing entry; the effect loop relies on the same.
                if (*db->GetBgmName(i) != '\0') sound->preloadBackgroundMusic(db->GetBgmName(i));
            }
            for (int i = 0; i < CDBManager::kEffectCount; ++i) {
                if (*db->GetEffectName(i) != '\0') sound->preLoadEffect(db->GetEffectName(i));
            }
            engine::TextureCache& textures = engine::TextureCache::shared();
            for (const char* picture : kStageSelectPictures) textures.addImage(picture);
            break;
        }
        case SCENE_GAME: LoadGameSceneSheets(); break;
        default: break;
    }
}

void CResourceManager::LoadGameSceneSheets() {
    engine::TextureCache& textures = engine::TextureCache::shared();
    // Must come before the addImage calls, or the pictures they load would be dropped again. It
    // also lets go of the stage-selection pictures cached on the loading scene.
    textures.removeAllTextures();
    textures.addImage("Ui/num/ui_game_num_sco.png");
    textures.addImage("Ui/num/ui_game_num_stg.png");
    // The generic parameter binds to the array itself and keeps its length, so tables of different
    // sizes can share one loop.
    auto load = [this](const auto& sheets) {
        for (const SheetTag& sheet : sheets) LoadBatchNode(sheet.path, sheet.tag);
    };
    load(kCommonSheets);

    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    // Ten levels to a world, counted from 0: level 9 still loads world 1, level 10 starts world 2,
    // and 40 or more loads world 5.
    if (level < 10) load(kWorld1Sheets);
    else if (level < 20) load(kWorld2Sheets);
    else if (level < 30) load(kWorld3Sheets);
    else if (level < 40) load(kWorld4Sheets);
    else load(kWorld5Sheets);
}

// Clears the whole shared frame cache, unlike the removal by file that GetBatchNode uses to undo
// one failed sheet.
void CResourceManager::RemoveFrameCache() { engine::SpriteFrameCache::shared().removeSpriteFrames(); }

void CResourceManager::RemoveResource() {
    RemoveFrameCache();
    engine::engineLog("@@@ count plist %d", static_cast<int>(m_pPlistInfos->count()));
    engine::engineLog("@@@ count node %d", static_cast<int>(m_pBatchNodes->count()));
    // Pointers handed out by GetBatchNode and GetPlistInfo are borrowed from these dictionaries,
    // so callers must not use them after this unless they hold a reference of their own.
    m_pPlistInfos->removeAll();
    // A holder whose last reference goes here takes its batch out of the play field in its
    // destructor, and the display sprites under the batch go with it.
    m_pBatchNodes->removeAll();
    // Logged again so that the log shows the counts before and after the removal.
    engine::engineLog("@@@ count plist %d", static_cast<int>(m_pPlistInfos->count()));
    engine::engineLog("@@@ count node %d", static_cast<int>(m_pBatchNodes->count()));
}
