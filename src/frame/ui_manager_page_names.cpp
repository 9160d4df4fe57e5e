/*
 * Turns the node name of a view into the page title reported to analytics, so that a page's begin
 * and end carry the same name.
 */
#include <map>

#include "frame/ui_manager.h"

namespace morvelle {

std::string UIManager::GetShowname(const std::string& pagename) {
    // Built on the first call and kept for the rest of the run. Keys are the part of the view's
    // path after the last slash, which becomes the node's name on opening: "UI/UI_Home" is looked
    // up as "UI_Home".
    static const std::map<std::string, std::string> showNames{
        {"UI_AddressEditor", "地址编辑页面"},
        {"UI_AddressManagement", "地址管理页面"},
        {"UI_CatchedDollDetail", "娃娃详情页面"},
        {"UI_CatchLog", "抓取历史页面"},
        {"UI_Charge", "充值页面"},
        {"UI_CoinsDetail", "娃娃明细页面"},
        {"UI_Contact", "联系我们页面"},
        {"UI_Coupon", "优惠券页面"},
        {"UI_DeliveryRemarks", "备注页面"},
        {"UI_Feedback", "反馈页面"},
        {"UI_FetchCode", "提取码页面"},
        {"UI_Home", "首页"},
        {"UI_InGame", "游戏页面"},
        {"UI_InGame_Gacha", "扭蛋机页面"},
        {"UI_Invite", "邀请页面"},
        {"UI_InviteCode", "邀请码页面"},
        {"UI_Login", "登录页面"},
        {"UI_Message", "消息页面"},
        {"UI_OrderDetail", "订单详情页面"},
        {"UI_Orders", "订单页面"},
        {"UI_Popup_CheckIn", "签到页面"},
        {"UI_Popup_Exchange", "兑换页面"},
        {"UI_Popup_Message", "弹出消息页面"},
        {"UI_Popup_Payment", "支付页面"},
        {"UI_Popup_SelectArea", "选择区域页面"},
        {"UI_Popup_Share", "分享页面"},
        {"UI_SelectShippingItems", "选择提货物品页面"},
        {"UI_Setting", "设置页面"},
        {"UI_TakeDeliveryApplication", "提货页面"},
        {"UI_Webview", "Web页面"},
        {"UI_Mailbox", "邮箱页面"},
        {"UI_MailDetail", "邮箱详情页面"},
    };
    // A name without an entry is reported as it is: "UI_CheckForUpdates" comes back unchanged.
    const auto entry = showNames.find(pagename);
    return entry == showNames.end() ? pagename : entry->second;
}

}  // namespace morvelle
