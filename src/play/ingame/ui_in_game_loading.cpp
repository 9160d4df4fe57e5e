// Filling the crane machine with its dolls, and putting them away when the screen closes.
#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_manager.h"
#include "play/ingame/ui_in_game.h"
#include "play/loading/doll_cache.h"
#include "play/loading/doll_heap.h"
#include "scripting/cached_downloader.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

/// Downloads the machine's bundle and places its dolls under a new set named after the machine. Null when
/// the download failed or its bytes form no bundle; the cache file of such bytes is deleted, so that the
/// next visit downloads them again.
Node* MakeDollSet(const DollItem& machine, UrlLoader& download, const std::string& address, Node& floor) {
    if (download.Failed() || download.Content().empty()) {
        Log::Warning("No dolls for {}: {}", machine.name, download.Error());
        return nullptr;
    }
    Bytes bytes = download.Content();
    try {
        const BundlePtr bundle = OpenDollBundle(bytes, machine.resLink_android);
        const std::vector<TemplatePtr> models = LoadModels(*bundle, machine.dollConfig());
        Node& set = floor.AddChild(machine.name);
        PlaceDolls(set, models);
        return &set;
    } catch (const AssetError& error) {
        Log::Error("The dolls of {} cannot be loaded: {}", machine.name, error.what());
        CachedDownloader::Discard(address);
        return nullptr;
    }
}

}  // namespace

Routine UI_InGame::LoadRemoteDoll() {
    GameManager& game = *GameManager::Instance();
    if (Node* cached = CachedDollSet(dollItem.id)) {
        cached->SetParent(*craneMachineFloor, true);
        cached->SetActive(true);
        co_await Seconds(0.5);
        FinishLoading();
        co_return;
    }
    const std::string address = DollServiceManager::Instance()->GetFullPath(dollItem.resLink_android);
    const std::shared_ptr<UrlLoader> download = CachedDownloader::GetCachedWWW(address);
    co_await download->Done();
    Node* set = MakeDollSet(dollItem, *download, address, *craneMachineFloor);
    if (set) {
        KeepDollSet(game, dollItem.id, *set);
        co_await EndOfFrame();
        co_await Seconds(1);
        // Shown again two frames later, so that the bodies join the physics world at their spots.
        set->SetActive(false);
        co_await EndOfFrame();
        co_await EndOfFrame();
        set->SetActive(true);
    }
    FinishLoading();
}

void UI_InGame::FinishLoading() {
    GameManager::Instance()->audioBG->Play();
    RestoreStartButton();
    TweenAlpha(*loadingView, 0, 0.4f).SetEase(Ease::Linear).OnComplete({this, [this] {
                                                                            loadingView->SetActive(false);
                                                                        }});
}

void UI_InGame::PutAwayDolls() {
    if (!craneMachineFloor) return;
    PutAwayDollSet(*GameManager::Instance(), dollItem.id);
    for (Node* left : craneMachineFloor->Children()) left->Destroy();
}

}  // namespace morvelle
