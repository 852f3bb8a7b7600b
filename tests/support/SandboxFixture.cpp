/*
 * Starts the sandbox server, ending the whole process if it cannot listen, and then points URLHelp
 * and Configuration at it. Teardown clears those overrides before deleting the server, so no
 * setting is left naming a deleted server.
 */
#include "support/SandboxFixture.h"

#include "net/Configuration.h"
#include "net/URLHelp.h"

#include <QtTest>

SandboxFixture::SandboxFixture()
    : m_server(new SandboxServer)
{
    if (!m_server->listen())
        qFatal("sandbox: cannot listen on 127.0.0.1");
    URLHelp::setBaseURLsForTesting(m_server->rootUrl(), m_server->publicUrl(), m_server->opiUrl());
    Configuration::setValueForTesting(QStringLiteral("storeLookupUrl"), m_server->storeLookupUrl());
    Configuration::setValueForTesting(QStringLiteral("storeAppId"), QStringLiteral("1000000001"));
}

SandboxFixture::~SandboxFixture()
{
    URLHelp::resetForTesting();
    Configuration::clearTestingOverrides();
    delete m_server;
}
