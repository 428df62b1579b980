// The automation server on a private session bus: a client makes a DCF
// document, reads and writes it by the members' names, and gets the
// members' failures as error replies.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTest>

#include <memory>

#include "DcfUiTestSupport.h"
#include "dcfedit/ui/DcfAutomationServer.h"
#include "platform/qt/GuiBridge.h"

namespace {

// A call from a connection of its own, answered while the test waits
// (the server runs on this thread's event loop).
QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& arguments = {})
{
    // Made on the first call and kept for the later ones. Its own name makes it a connection apart
    // from sessionBus(), which the server uses.
    static QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "automation-client");
    QDBusMessage message = QDBusMessage::createMethodCall(CDcfAutomationServer::kService, path, interface, member);
    message.setArguments(arguments);
    // The call must not block: the server answers from this thread's event loop, which a blocking
    // call would stop until the timeout.
    QDBusPendingCall pending = client.asyncCall(message, 5000);
    // Waits longer than the call's own 5000 ms, so that an unanswered call has ended with an error
    // reply by the time it is read.
    QTest::qWaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

QDBusMessage CallDcf(const QString& path, const QString& member, const QVariantList& arguments = {})
{
    return Call(path, CDcfAutomationServer::kInterface, member, arguments);
}

}  // namespace

// Needs a session bus; initTestCase skips the tests where there is none.
class DcfAutomationServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_bridge = std::make_unique<quillon::GuiBridge>();
        if (!QDBusConnection::sessionBus().isConnected()) QSKIP("no session bus (run under dbus-run-session)");
    }
    void cleanupTestCase() { m_bridge.reset(); }

    void aClientDrivesADcfDocument()
    {
        // Declared before the server, which works on this run's template, so the server is
        // destroyed first.
        dcftest::DcfRun run(2);
        CDcfAutomationServer server(*run.dcfTemplate, QDBusConnection::sessionBus());
        QVERIFY(server.Start());

        const QDBusMessage created = Call(CDcfAutomationServer::kPath, "org.korvane.Quillon.Application", "CreateDCF");
        QCOMPARE(created.type(), QDBusMessage::ReplyMessage);
        // The reply carries the new document's object path, and the later calls address the
        // document by it.
        const QString path = created.arguments().value(0).value<QDBusObjectPath>().path();
        QVERIFY(path.startsWith("/org/korvane/Quillon/DCF/"));
        QCOMPARE(run.dcfTemplate->GetDocuments().size(), size_t(1));

        // A failed load comes back as an error reply with the member's own message. The document
        // survives it, as the next Load uses the same path.
        const QString missing = QString::fromStdString(run.Path("missing.dcf"));
        const QDBusMessage failed = CallDcf(path, "Load", {missing});
        QCOMPARE(failed.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(failed.errorName(), QString(CDcfAutomationServer::kError));
        QCOMPARE(failed.errorMessage(), "Unable to load the '" + missing + "' file.");

        QCOMPARE(CallDcf(path, "Load", {QString::fromStdString(run.WriteDcf("cam.dcf"))}).type(), QDBusMessage::ReplyMessage);
        // With a name alone the member reads, with a value after it it writes. The file's 0xff is
        // read first, so the 0x21 read later must come from the write.
        QCOMPARE(CallDcf(path, "Registers", {QString("REG_OFFSET")}).arguments().value(0).toInt(), 0xff);
        QCOMPARE(CallDcf(path, "Registers", {QString("REG_OFFSET"), 0x21}).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(CallDcf(path, "Registers", {QString("REG_OFFSET")}).arguments().value(0).toInt(), 0x21);
        QCOMPARE(CallDcf(path, "GeneralParameters", {QString("NOPE")}).errorMessage(),
                 QString("Unable to find the 'NOPE' general parameter."));
        const QDBusMessage memory = Call(path, "org.freedesktop.DBus.Properties", "Get",
                                         {QString(CDcfAutomationServer::kInterface), QString("MemoryDCF")});
        // A property arrives wrapped in a D-Bus variant, which has to be opened before the text
        // inside can be compared.
        QVERIFY(memory.arguments().value(0).value<QDBusVariant>().variant().toString().startsWith("[REG_DIGIT]"));
        // The property can be read but not written: Set is answered with an error.
        QCOMPARE(Call(path, "org.freedesktop.DBus.Properties", "Set",
                      {QString(CDcfAutomationServer::kInterface), QString("MemoryDCF"), QVariant::fromValue(QDBusVariant("x"))})
                     .type(),
                 QDBusMessage::ErrorMessage);

        // Release closes the document in the template too, and its path stops answering, so the
        // Validate that follows gets an error.
        QCOMPARE(CallDcf(path, "Release").type(), QDBusMessage::ReplyMessage);
        QVERIFY(run.dcfTemplate->GetDocuments().empty());
        QCOMPARE(CallDcf(path, "Validate").type(), QDBusMessage::ErrorMessage);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(DcfAutomationServerTest)
#include "DcfAutomationServerTest.moc"
