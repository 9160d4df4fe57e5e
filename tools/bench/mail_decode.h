#pragma once

namespace morvelle::bench {

/// The median cost of reading one mailbox page of 1,000 mails, both ways, in milliseconds.
struct MailDecodeCost {
    double records = 0;  ///< The app's codec and its JSON mapping into mail records.
    double bare = 0;     ///< AES, inflate and a JSON parse of the same body, called directly.
};

/// Alternates the two ways over the same body `runs` times.
MailDecodeCost MeasureMailDecode(int runs);

}  // namespace morvelle::bench
