/*
 * Keeps the loaded formation or play beside a copy of its last saved state, and loads either kind
 * from a file. Setting one kind drops the other, so callers can branch on which pointer is set.
 * OpenFile reads and decodes before it touches the document, then installs the model, signals the
 * views and takes the saved copy last. MarkSaved is the one place that refreshes that copy, and
 * IsModified compares against it.
 */
#include "editor/doc.h"

#include "editor/files.h"
#include "editor/names.h"
#include "editor/playfile_io.h"
#include "editor/prompter.h"
#include "platform/bytes.h"

CChalkwright2Doc::CChalkwright2Doc() = default;
CChalkwright2Doc::~CChalkwright2Doc() = default;

// The saved copy taken here includes the ball spot as it is now, so a caller that sets ballX or
// ballY afterwards has to call MarkSaved again, as NewFormation does.
void CChalkwright2Doc::SetFormation(std::unique_ptr<CFormation> f) {
    play_.reset();
    formation_ = std::move(f);
    MarkSaved();
}

void CChalkwright2Doc::SetPlay(std::unique_ptr<CPlay> p) {
    formation_.reset();
    play_ = std::move(p);
    MarkSaved();
}

void CChalkwright2Doc::SetTitle(const QString& t) {
    title_ = t;
    emit titleChanged(title_);
}

bool CChalkwright2Doc::OnNewDocument() {
    formation_.reset();
    play_.reset();
    SetTitle(QStringLiteral("Untitled"));
    UpdateAllViews();
    MarkSaved();
    return true;
}

// There is no dirty flag: values are compared, so a gap-wait flag changed from 0 to 1 and back to
// 0 counts as unmodified again.
bool CChalkwright2Doc::IsModified() const {
    // A play file holds no ball spot, a formation file no gap-wait flag.
    if (play_) return !savedPlay_ || !(*play_ == *savedPlay_) || gapWait != savedGapWait_;
    if (formation_)
        return !savedFormation_ || !(*formation_ == *savedFormation_) || ballX != savedBallX_ || ballY != savedBallY_;
    return false;
}

void CChalkwright2Doc::MarkSaved() {
    savedPlay_ = play_ ? std::make_unique<CPlay>(*play_) : nullptr;
    savedFormation_ = formation_ ? std::make_unique<CFormation>(*formation_) : nullptr;
    savedGapWait_ = gapWait;
    savedBallX_ = ballX;
    savedBallY_ = ballY;
    // The title text is the same, but the frame must recompute its "*" mark, and this signal makes
    // it do so.
    emit titleChanged(title_);
}

bool CChalkwright2Doc::UpdateDocTitle() {
    if (formation_) {
        SetTitle(QString::fromLatin1(formation_->GetName()));
        return true;
    }
    if (!play_) return true;
    const QString file = MakeFormationFileName(play_->number, play_->type);
    std::string formation_title;
    QString reason;
    if (!ReadPlayFileTitle(file, &formation_title, &reason)) {
        prompter().Message(owner, ReadErrorText(file, reason));
        return false;
    }
    SetTitle(QString::fromLatin1(formation_title) + QStringLiteral(" - ") + QString::fromLatin1(play_->GetPlayName()));
    return true;
}

bool CChalkwright2Doc::OpenFile(const QString& file_name, const std::string& formation_title,
                                const std::string& play_title) {
    std::vector<uint8_t> bytes;
    QString reason;
    if (!ReadWholeFile(file_name, &bytes, &reason)) {
        prompter().Message(owner, ReadErrorText(file_name, reason));
        return false;
    }
    PlayFileName parsed{};
    if (!playfile_parse_name(file_name.toLatin1().constData(), &parsed)) {
        prompter().Message(owner, QStringLiteral("%1 is not a play file.").arg(file_name));
        return false;
    }
    // The size test has to come first, since the two version words are read at offsets 16 and 18.
    // A later version only brings a message; decoding is still tried.
    const bool later = bytes.size() >= sizeof(PlayFileHeader) &&
                       playfile_version_is_later(le_get_i16(bytes.data() + 16), le_get_i16(bytes.data() + 18));
    if (later) prompter().Message(owner, QString::fromLatin1(PLAYFILE_LATER_VERSION_TEXT));

    if (parsed.play == 0) {
        playfile::FormationDoc fd;
        playfile::ReadResult r = playfile::decode_formation_file(bytes.data(), bytes.size(), fd);
        if (!r.ok) {
            ReportRefusedFile(owner, file_name, r.error);
            return false;
        }
        // Clearing waits until decoding has succeeded, which is what keeps the old document intact
        // when a file is refused.
        OnNewDocument();
        auto f = std::make_unique<CFormation>();
        f->players = FromFilePlayers(fd.players);
        ballX = fd.ball_x;
        ballY = fd.ball_y;
        f->number = int16_t(parsed.formation);
        f->name = formation_title;
        f->type = int16_t(parsed.type);
        SetFormation(std::move(f));
        SetTitle(QString::fromLatin1(formation_title));
    } else {
        playfile::PlayDoc pd;
        playfile::ReadResult r = playfile::decode_play_file(bytes.data(), bytes.size(), pd);
        if (!r.ok) {
            ReportRefusedFile(owner, file_name, r.error);
            return false;
        }
        OnNewDocument();
        auto p = std::make_unique<CPlay>();
        p->players = FromFilePlayers(pd.players);
        p->hikeTarget = int8_t(pd.hike_target);
        p->categoryBits = int32_t(pd.category);
        p->number = int16_t(parsed.formation);
        p->name = formation_title;
        p->playNumber = int16_t(parsed.play);
        p->playName = play_title;
        p->playType = int16_t(parsed.type);
        // Both types are kept because the formation's file name is built from type and the play's
        // own from playType.
        p->type = int16_t(playfile_formation_type_of_play(parsed.type));
        SetPlay(std::move(p));
        // If the formation's file cannot be read, a message appears, the title stays "Untitled"
        // from OnNewDocument, and the play still opens.
        UpdateDocTitle();
        ballX = 0;
        ballY = 0;
    }
    // Taken after the views have applied their placement rules, so that opening alone never
    // counts as a change.
    UpdateAllViews();
    MarkSaved();
    return true;
}
