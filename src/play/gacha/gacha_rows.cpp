/*
 * Fills the rows of recent draws and the pages of won prizes, whose pictures arrive later through
 * NetworkAssetsManager. A prize page also rescales its picture's parent in every update, by how
 * far the page lies from the middle of the scrolled content. That needs pages 480 wide whose
 * sibling index is their place in the row.
 */
#include "play/gacha/gacha_rows.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/scroll_snap.h"
#include "engine/ui/text.h"
#include "frame/date_texts.h"
#include "frame/player_name.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(GachaRecordTemplate, FIELDS(imgMain, txtName, txtTime, imgDoll))
DESCRIBE(GachaResultTemplate, FIELDS(img))

namespace {

constexpr float kPageWidth = 480;
constexpr float kNeighbourScale = 0.8f;

std::string FullPath(const std::string& fileName) {
    return DollServiceManager::Instance()->GetFullPath(fileName);
}

}  // namespace

void GachaRecordTemplate::FillData(const GetDollUsersItem& item) {
    data = item;
    txtName->text = fmt::format("{} 扭到「{}」", PlayerName(item.name), item.dollName);
    txtTime->text = DateText::WithoutYear(item.date);
    if (!item.headimg.empty()) NetworkAssetsManager::ShowIn(*imgMain, item.headimg);
    NetworkAssetsManager::ShowIn(*imgDoll, FullPath(item.image));
}

void GachaResultTemplate::FillData(const GachaItem& item) {
    data = item;
    // An empty sprite is how HasPicture tells that the picture is still on its way.
    img->sprite = nullptr;
    NetworkAssetsManager::ShowIn(*img, FullPath(item.image));
}

bool GachaResultTemplate::HasPicture() const {
    return img->sprite != nullptr;
}

void GachaResultTemplate::OnCreate() {
    rect_ = &rect();
    content_ = node().Parent()->AsRect();
    holder_ = img->node().Parent()->AsRect();
    snap_ = node().GetInParents<ScrollSnap>();
}

void GachaResultTemplate::OnUpdate() {
    if (!content_ || !holder_ || !snap_) return;
    const int index = node().SiblingIndex();
    // Pages far from the one being glided to are out of sight; leave them as they are.
    if (snap_->IsMovingToPage() && std::abs(index - snap_->CurrentPage()) > 1) return;
    // With the content scrolled to -240, page 1 is |240 - 480| / 480 = 0.5 away and gets scale
    // 0.9; from one page away on it stays at 0.8.
    const float away = std::abs(-content_->OffsetMin().x - index * kPageWidth) / kPageWidth;
    holder_->localScale = Vec3(Lerp(1.f, kNeighbourScale, std::clamp(away, 0.f, 1.f)));
}

}  // namespace morvelle
