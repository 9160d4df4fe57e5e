#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"
#include "server/records/play.h"

namespace engine {
class Image;
class ScrollSnap;
class Text;
}  // namespace engine

namespace morvelle {

/// A row of a capsule machine's recent draws: who drew which prize, and when.
class GachaRecordTemplate : public Component {
    COMPONENT(GachaRecordTemplate, Component)
public:
    GetDollUsersItem data;
    Handle<Image> imgMain;
    Handle<Text> txtName;
    Handle<Text> txtTime;
    Handle<Image> imgDoll;

    void FillData(const GetDollUsersItem& item);
};

/// One page of a draw's prizes. The page in the middle shows its prize at full size; its neighbours shrink
/// as they slide away.
class GachaResultTemplate : public Component {
    COMPONENT(GachaResultTemplate, Component)
public:
    static constexpr bool kNeedsRect = true;

    GachaItem data;
    Handle<Image> img;

    void FillData(const GachaItem& item);
    /// The prize picture has come.
    bool HasPicture() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Handle<RectTransform> rect_, content_, holder_;
    Handle<ScrollSnap> snap_;
};

}  // namespace morvelle
