#pragma once

class JYWResponse;

// What a screen does with an answer that reached its success callback before
// it runs a success path: an answer without "des" goes on; any other one has
// its "des" shown in the error overlay and stops there.
namespace AnswerCheck {

bool acceptOrShowError(const JYWResponse &response);

} // namespace AnswerCheck
