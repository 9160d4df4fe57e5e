/*
 * Turns one ledger record into a row, with its label and currency chosen by type and its sign and
 * colour by the amount.
 */
#include "screens/lobby/ledger/coins_detail_template.h"

#include <map>

#include "engine/core/describe.h"
#include "frame/date_texts.h"

namespace morvelle {

DESCRIBE(CoinsDetailTemplate, FIELDS(txtDesc, txtTime, txtAlterValue, endMark))

std::string CoinsDetailTemplate::GetShowTextByType(int type) {
    static const std::map<int, std::string> labels{
        {1, "抓娃娃"},       {2, "签到"},       {3, "邀请者奖励"}, {4, "发币"},       {5, "娃娃兑换"},
        {6, "娃娃兑换"},     {7, "积分兑换"},   {8, "每日分享"},   {9, "邀请者奖励"}, {10, "金币充值"},
        {11, "初始金币"},    {12, "钻石兑换"},  {13, "邮件领取"},  {14, "抽奖"},      {101, "钻石充值"},
        {102, "强力抓娃娃"}, {103, "兑换金币"}, {104, "发钻"},     {105, "扭蛋"},     {106, "抽奖"},
        {107, "邮费"}};
    // A type without a label falls back to the general one, so new server types still show a row.
    const auto label = labels.find(type);
    return label != labels.end() ? label->second : "其它";
}

void CoinsDetailTemplate::FillData(const ConsumeHistoryItem& item) {
    data = item;
    // The amount is text and brings its own minus, so only a plus has to be added: "-30" stays as
    // it is in the debit colour, and "30" becomes "+30" in the credit colour.
    const bool debit = data.delta.starts_with("-");
    txtDesc->text = GetShowTextByType(data.type);
    txtTime->text = DateText::ToSecond(data.date);
    txtAlterValue->text = (debit ? "" : "+") + data.delta + " " + (IsCoins(data.type) ? "金币" : "钻石");
    txtAlterValue->color = debit ? kDebitColor : kCreditColor;
}

}  // namespace morvelle
