#pragma once

// What the HTML helper (chenghe-html) may still do once it serves
// descriptions: read its requests (standard input), write its answers and its
// messages (standard output and error), manage its memory, read its own CPU
// time, and end. The server's HTML is parsed in there, so a flaw of the
// parser that the HTML takes over gets nothing more: no file opened, no
// socket, no process started or replaced. The app starts the helper with an
// empty environment, in "/", holding only those three descriptors
// (ui/HtmlRenderer); the helper enters this before it reads its first request.
//
// The kernel ends a process that calls anything else (SIGSYS), root or not:
// root can raise its resource limits again, it cannot leave the filter, and
// PR_SET_NO_NEW_PRIVS keeps any program it might start from gaining rights.
namespace HtmlJail {

// Puts the calling process under PR_SET_NO_NEW_PRIVS and the helper's
// system-call filter, for the rest of its life (every thread of it). False
// when the kernel refused either: the caller must then not serve.
bool enter();

} // namespace HtmlJail
