#pragma once

namespace morvelle::sandbox {

// Columns that go out in a record bear the record's names. A "day" is a count of local calendar days.
inline constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;

CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY, password, name, headImg, sex, account, phone DEFAULT '',
    gold DEFAULT 0, heart DEFAULT 0, diamond DEFAULT 0, inviter DEFAULT 0, sharedDay DEFAULT 0,
    checkInDay DEFAULT 0, checkInSeq DEFAULT 0, checkInTotal DEFAULT 0, addresses DEFAULT '[]');
CREATE TABLE IF NOT EXISTS tokens (token PRIMARY KEY, player);
CREATE TABLE IF NOT EXISTS sms (id PRIMARY KEY, account);
CREATE TABLE IF NOT EXISTS ledger (id INTEGER PRIMARY KEY, player, at, type, delta, remain);

-- A crane play, or a doll that came another way. `machine` is where it happened, `dollId` whose doll it is.
CREATE TABLE IF NOT EXISTS catches (
    id INTEGER PRIMARY KEY, player, at, machine, dollId, name, image, canExchangeGold, status,
    granted, reported DEFAULT 1, shipment DEFAULT 0);
CREATE TABLE IF NOT EXISTS shipments (id INTEGER PRIMARY KEY, player, at, contact, sex, addr, phone, userComments);
CREATE TABLE IF NOT EXISTS coupons (id INTEGER PRIMARY KEY, player, at, until, used DEFAULT 0);
CREATE TABLE IF NOT EXISTS mails (
    id INTEGER PRIMARY KEY, player, at, until, type, title, content, prize, status DEFAULT 0, deleted DEFAULT 0);

-- `used` marks postage that a shipment has spent.
CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY, player, chargeId, paid DEFAULT 0, used DEFAULT 0);
)sql";

}  // namespace morvelle::sandbox
