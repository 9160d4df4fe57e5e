#include "frame/widgets/size_fitters.h"

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "frame/game_manager.h"

namespace morvelle {
namespace {

/// The rectangle's size in pixels of the screen: world space is pixels, so this is its size in world space.
Vec2 PixelSize(const RectTransform& rect) {
    const Mat4 world = rect.WorldMatrix();
    return rect.Size() * Vec2(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])));
}

}  // namespace

DESCRIBE(SimpleContentSizeFitter)
DESCRIBE(RectTransfromSizeFitter, FIELDS(padding))
DESCRIBE(RawImageSizeFitter)

void SimpleContentSizeFitter::OnCreate() {
    m_Rect = &rect();
    m_GridLayoutGroup = Get<GridLayoutGroup>();
}

void SimpleContentSizeFitter::OnLateUpdate() {
    // Every frame, because a tile that is added changes no dimension that could announce it.
    m_Rect->SetHeight(m_GridLayoutGroup->PreferredHeight());
}

void RectTransfromSizeFitter::OnStart() {
    if (const RectTransform* parent = node().Parent()->AsRect())
        rect().SetSize(parent->Size() - Vec2(padding[0] + padding[1], padding[2] + padding[3]));
}

void RawImageSizeFitter::OnStart() {
    rect_ = &rect();
    image_ = Get<RawImage>();
    camera_ = GameManager::Instance()->gameCamera;
    StartRoutine(Fit());
}

Routine RawImageSizeFitter::Fit() {
    // The screen sizes the picture's area while it opens; layout has applied that by the end of the frame.
    co_await EndOfFrame();
    if (!rect_ || !image_ || !camera_) co_return;
    // A picture of more pixels than the screen shows of it would only be drawn and thrown away.
    const Vec2 size = PixelSize(*rect_);
    const TexturePtr picture = Texture::RenderTarget(static_cast<int>(size.x), static_cast<int>(size.y));
    camera_->targetTexture = picture;
    image_->texture = picture;
}

}  // namespace morvelle
