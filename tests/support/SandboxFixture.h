#pragma once

#include "sandbox/SandboxServer.h"

// Starts the in-process sandbox server on a free loopback port and points
// the app's base addresses (and the store lookup) at it for as long as the
// fixture lives. Make it a member of the test class:
//
//   SandboxFixture sandbox;
//   ... sandbox->setOverride("merchant", "account/login", SandboxOverride::json({...}));
//   ... sandbox->requestsTo("merchant", "account/login")
class SandboxFixture
{
public:
    SandboxFixture();
    ~SandboxFixture();
    SandboxFixture(const SandboxFixture &) = delete;
    SandboxFixture &operator=(const SandboxFixture &) = delete;

    SandboxServer &server() { return *m_server; }
    SandboxServer *operator->() { return m_server; }

private:
    SandboxServer *m_server;
};
