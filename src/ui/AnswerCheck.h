#pragma once

class JYWResponse;

// What a screen does with an answer that reached its success callback before
// it runs a success path. Only an answer without "des" goes on; the variants
// differ in what they show for any other one.
namespace AnswerCheck {

// Goes on for an answer without "des"; any other answer has its "des" shown
// in the error overlay and stops there.
bool acceptOrShowDes(const JYWResponse &response);

// Goes on for an answer without "des"; shows nothing for any other one (the
// caller explains it, or a background refresh keeps what it shows).
bool acceptQuietly(const JYWResponse &response);

// The former name of acceptOrShowDes.
inline bool acceptOrShowError(const JYWResponse &response) { return acceptOrShowDes(response); }

} // namespace AnswerCheck
