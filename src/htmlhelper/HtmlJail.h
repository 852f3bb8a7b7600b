#pragma once

// What the HTML helper (chenghe-html) may still do once it serves
// descriptions: read its requests (standard input), write its answers and its
// messages (standard output and error), manage its memory (anonymous memory
// only, never executable), read its own CPU time, and end. The server's HTML
// is parsed in there, so a flaw of the parser that the HTML takes over gets
// nothing more: no file opened or mapped, no socket, no process started or
// replaced. The app starts it with an empty environment, in "/", holding
// only those three descriptors (ui/HtmlRenderer); the helper enters this
// before it reads its first request.
//
// The kernel ends a process that calls anything else (SIGSYS), root or not,
// and writes no core of it: the helper is not dumpable and its core limit is
// 0. Run as root, it keeps none of root's capabilities (nor, where it may
// drop them, any in its bounding set), and PR_SET_NO_NEW_PRIVS keeps any
// program it might start from gaining rights.
namespace HtmlJail {

// Puts the calling process under PR_SET_NO_NEW_PRIVS, without core dumps or
// capabilities, and under the helper's system-call filter, for the rest of
// its life (every thread of it). False when the kernel refused any of it:
// the caller must then not serve.
bool enter();

} // namespace HtmlJail
