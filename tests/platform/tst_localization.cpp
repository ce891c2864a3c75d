// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/core/localizationcatalogue.h>

#include <QTest>

using namespace Zentiq::Core;

// Tests translation by domain and key, where a key without an entry comes back unchanged. The
// catalogue is shared by the whole process, so entries outlive the test that made them. Each test
// that inserts therefore clears its domain at the end, and the check for an empty start is
// declared first because Qt Test runs slots in that order.
class TestLocalization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coreStartsEmpty();
    void translatesFromTheCatalogue();
    void domainsAreSeparate();
    void managerSeesLaterChanges();
};

void TestLocalization::coreStartsEmpty()
{
    const auto core = GetLocalizationManagerForDomain("core");
    QCOMPARE(core.Translate("h264"), std::string("h264"));
    QCOMPARE(core.Translate(""), std::string());
    // A manager made without a domain must also fall back to the key.
    QCOMPARE(DomainLocalizationManager().Translate("h264"), std::string("h264"));
}

void TestLocalization::translatesFromTheCatalogue()
{
    LocalizationCatalogue::Insert("core", "h264", "H.264 (AVC)");
    LocalizationCatalogue::Insert("core", "größe", "Größe — 大きさ");
    const auto core = GetLocalizationManagerForDomain("core");
    QCOMPARE(core.Translate("h264"), std::string("H.264 (AVC)"));
    QCOMPARE(core.Translate("größe"), std::string("Größe — 大きさ"));
    // Keys match by exact case.
    QCOMPARE(core.Translate("H264"), std::string("H264"));

    LocalizationCatalogue::Remove("core", "h264");
    // The manager was taken before the removal, yet must fall back to the key at once.
    QCOMPARE(core.Translate("h264"), std::string("h264"));
    LocalizationCatalogue::Clear("core");
    QCOMPARE(core.Translate("größe"), std::string("größe"));
}

void TestLocalization::domainsAreSeparate()
{
    LocalizationCatalogue::Insert("players", "aac", "Advanced Audio Coding");
    // A miss in one domain must not be answered from another.
    QCOMPARE(GetLocalizationManagerForDomain("core").Translate("aac"), std::string("aac"));
    QCOMPARE(GetLocalizationManagerForDomain("players").Translate("aac"),
             std::string("Advanced Audio Coding"));
    LocalizationCatalogue::Clear("players");
}

void TestLocalization::managerSeesLaterChanges()
{
    const auto core = GetLocalizationManagerForDomain("core");
    // Both managers exist before the insertion, so the copy can only pass by reading the live
    // catalogue, not a snapshot.
    const auto copy = core;
    LocalizationCatalogue::Insert("core", "opus", "Opus");
    QCOMPARE(copy.Translate("opus"), std::string("Opus"));
    LocalizationCatalogue::Clear("core");
}

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
