#include "common/live/retroarch_channel.h"

// A page in a browser reaches no RetroArch: its network commands travel over
// UDP, which browsers give no page. Its way answers Connect in words that
// point to a bridge, and nothing is read or written.
namespace Common {
namespace {

class OutOfReach final : public GameChannel {
public:
    explicit OutOfReach(const ChannelEndpoint &endpoint)
        : m_why(channelFailure(endpoint, GameFailure::Unreachable))
    {
    }

    Failure connect() override { return m_why; }
    Limits limits() const override { return {1, 1, 0}; }
    Bytes readPiece(qint64, qint64) override { return {{}, m_why}; }
    Failure writePiece(qint64, const QByteArray &) override { return m_why; }
    Failure onlyZeros() const override { return m_why; }
    Failure notTaken(qint64, qint64) const override { return m_why; }
    QString gameName() const override { return {}; }
    QString identity() const override { return {}; }
    Phrase description() const override { return {}; }
    Failure otherGame(const QString &) const override { return {}; }

private:
    Failure m_why;
};

} // namespace

std::unique_ptr<GameChannel> retroArchChannel(const ChannelEndpoint &endpoint)
{
    return std::make_unique<OutOfReach>(endpoint);
}

} // namespace Common
