/*
 * Stores named secrets in the desktop keyring through libsecret, or else sealed with AES-256-GCM
 * in a preferences file beside a key file. Writing tries the keyring first and falls back to the
 * file; reading goes the other way round, so the file's entry wins. That order holds only because
 * a successful keyring write removes the file's entry.
 */
#include "engine/platform/protected_storage.h"

#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/files.h"

namespace engine {
namespace {

/// An item is known by its data folder too, so that two installations keep two accounts.
const SecretSchema kSchema = {
    "engine.ProtectedStorage",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// A sealed secret is the AES-256-GCM nonce, tag and cipher text, in base64.
constexpr size_t kKeySize = 32;
// The length that OpenSSL's GCM expects by default, so it is not set on the context.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using GlibText = std::unique_ptr<char, decltype(&g_free)>;

unsigned char* Raw(Bytes& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count, '\0');
    if (RAND_bytes(Raw(bytes), count) != 1) throw std::runtime_error("there is no source of randomness");
    return bytes;
}

/// Transforms `text` in place. Encrypting fills `tag`; decrypting checks it.
bool RunCipher(bool encrypt, Bytes key, Bytes nonce, Bytes& tag, Bytes& text) {
    const Cipher cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // The size is checked first because OpenSSL reads 32 bytes whatever the buffer holds; a
    // missing key file arrives here as an empty key. The tag has to be set before the final step
    // when decrypting, as that step verifies it, and can be fetched only after it when encrypting.
    return key.size() == kKeySize &&
           EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce), encrypt) == 1 &&
           EVP_CipherUpdate(cipher.get(), Raw(text), &length, Raw(text), text.size()) == 1 &&
           (encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Raw(tag)) == 1) &&
           EVP_CipherFinal_ex(cipher.get(), Raw(text) + length, &length) == 1 &&
           (!encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Raw(tag)) == 1);
}

std::string Seal(const Bytes& key, Bytes text) {
    // Drawn anew for each secret, because GCM loses its protection when a nonce is repeated under
    // one key.
    const Bytes nonce = RandomBytes(kNonceSize);
    Bytes tag(kTagSize, '\0');
    if (!RunCipher(true, key, nonce, tag, text)) throw std::runtime_error("the cipher failed");
    Bytes sealed = nonce + tag + text;
    return GlibText(g_base64_encode(Raw(sealed), sealed.size()), &g_free).get();
}

std::optional<std::string> Unseal(const Bytes& key, Bytes sealed) {
    // Checked before and after decoding. Base64 is longer than what it encodes, so text under 28
    // characters cannot hold the 28 bytes of nonce and tag, which take 40. The second check keeps
    // the cuts below within range.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    gsize size = 0;
    g_base64_decode_inplace(sealed.data(), &size);
    if (size < kNonceSize + kTagSize) return std::nullopt;
    sealed.resize(size);

    Bytes tag = sealed.substr(kNonceSize, kTagSize);
    Bytes text = sealed.substr(kNonceSize + kTagSize);
    // By now `text` may hold output that failed the tag check, so it is discarded rather than
    // returned.
    if (!RunCipher(false, key, sealed.substr(0, kNonceSize), tag, text)) return std::nullopt;
    return text;
}

}  // namespace

// The members depend on their declaration order: the folder gives the file's path, and the file
// must be loaded before it is asked whether it was unreadable. The answer is kept because it is
// told only once. The canonical path lets different spellings of one folder find the same keyring
// items.
ProtectedStorage::ProtectedStorage()
    : folder_(std::filesystem::weakly_canonical(Engine::Get().config.dataDir)),
      useKeyring_(!Engine::Get().config.headless),
      sealed_(folder_ + "/secrets.json"),
      sealedLost_(sealed_.TakeFoundUnreadable()) {}

std::optional<std::string> ProtectedStorage::Get(const std::string& name) const {
    // The file first: it holds a secret only when the keyring refused the newest one.
    if (sealed_.HasKey(name)) return Unseal(ReadFile(KeyPath()).value_or(""), sealed_.GetString(name));
    if (!useKeyring_) return std::nullopt;

    char* found = secret_password_lookup_sync(&kSchema, nullptr, nullptr, "folder", folder_.c_str(), "name",
                                              name.c_str(), nullptr);
    if (!found) return std::nullopt;
    // Copied first, since the text from libsecret must be released with its own function.
    std::string secret = found;
    secret_password_free(found);
    return secret;
}

bool ProtectedStorage::Set(const std::string& name, const std::string& secret) {
    const std::string label = Engine::Get().config.packageId + ": " + name;
    if (useKeyring_ && secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                  secret.c_str(), nullptr, nullptr, "folder", folder_.c_str(),
                                                  "name", name.c_str(), nullptr)) {
        // An older sealed copy would otherwise hide the new secret from Get.
        sealed_.DeleteKey(name);
    } else {
        try {
            sealed_.SetString(name, Seal(RequireKey(), secret));
        } catch (const std::exception& error) {
            Log::Error("The secret {} is not stored: {}", name, error.what());
            return false;
        }
    }
    if (sealed_.Save()) return true;
    // A secret reported as not stored is not written later either, by the next save of another.
    sealed_.Undo(name);
    return false;
}

bool ProtectedStorage::MayBeOutOfReach(const std::string& name) const {
    // A secret that the file held is lost with the file.
    return useKeyring_ && !sealed_.HasKey(name) && !sealedLost_;
}

// Clears both places, since the keyring may still hold an older secret under a name that was later
// sealed in the file.
void ProtectedStorage::Delete(const std::string& name) {
    if (useKeyring_) {
        secret_password_clear_sync(&kSchema, nullptr, nullptr, "folder", folder_.c_str(), "name",
                                   name.c_str(), nullptr);
    }
    sealed_.DeleteKey(name);
    sealed_.Save();
}

// A key file of any other size counts as missing and is replaced, after which secrets sealed
// earlier no longer open. Only Set comes here; Get reads the file itself and so never creates a
// key.
std::string ProtectedStorage::RequireKey() const {
    const auto stored = ReadFile(KeyPath());
    if (stored && stored->size() == kKeySize) return *stored;
    Bytes key = RandomBytes(kKeySize);
    WriteFileAtomically(KeyPath(), key, 0600);
    return key;
}

}  // namespace engine
