#pragma once

#include "shell/ProgramVersion.h"

namespace tallovik {

// The texts the windows show, as they stand; the version is the one CMakeLists.txt names.
inline constexpr wchar_t kMainCaption[] = L"TallovikV" TALLOVIK_VERSION_TEXT;
// "Nothing bundled, no pop-ups, no plug-ins": the status bar's line until the first tick says
// what the counter sees.
inline constexpr wchar_t kStatusText[] = L"   无捆绑、无弹窗、无插件的三无绿色产品";

// What the counter sees, on the status line (short: the line is 264 pixels wide at 96 dpi):
// no table found; no table found, and the window under the screen's centre has the size that
// follows ("W×H"); a table found, counting starts with the next deal (it waits for one, or
// joined one under way); the table shows a deal under way, counting starts with the next; counting
// this deal; the table is covered, so plays are not read now; the counts did not add up (more of a
// card than a deal holds), counting starts again with the next deal.
inline constexpr wchar_t kNoTableText[] = L"   没找到牌桌窗口";
inline constexpr wchar_t kNoTableWindowSizeText[] = L"   没找到牌桌：中间窗口 ";
inline constexpr wchar_t kSizeTimesText[] = L"×";
inline constexpr wchar_t kWaitingForDealText[] = L"   找到牌桌，从下一局开始记";
inline constexpr wchar_t kJoinedMidDealText[] = L"   这局已开始，从下一局记";
inline constexpr wchar_t kCountingText[] = L"   正在记这一局";
inline constexpr wchar_t kCoveredText[] = L"   牌桌被挡住，暂时读不到出牌";
inline constexpr wchar_t kBoardRestartedText[] = L"   牌数对不上，从下一局重新记";

// Only when Tallovik.exe was started with --record: the caption while it records ("recording"),
// the status line's texts while it records and once it stopped ("size limit reached", "a write
// failed"; see StatusLine.h for when they show), and the message when it cannot start ("cannot
// record into this folder; it runs without recording").
inline constexpr wchar_t kRecordingCaption[] = L"TallovikV" TALLOVIK_VERSION_TEXT L" - 正在录制";
inline constexpr wchar_t kRecordingStatusText[] = L"   正在录制……";
inline constexpr wchar_t kRecordingCapStatusText[] = L"   录制已停止：已达到大小上限";
inline constexpr wchar_t kRecordingFailedStatusText[] = L"   录制已停止：写入失败";
inline constexpr wchar_t kRecordingNotStartedText[] =
    L"Tallovik 无法录制到这个文件夹，将不录制继续运行。";
// Why a folder cannot take a recording: it is a file, it holds something, it cannot be read, it
// cannot be made, its log cannot be written; then the rule ("a recording goes into a new or empty
// folder").
inline constexpr wchar_t kFolderIsAFileText[] = L"这是一个文件，不是文件夹。";
inline constexpr wchar_t kFolderNotEmptyText[] = L"这个文件夹不是空的。";
inline constexpr wchar_t kFolderUnreadableText[] = L"无法读取这个文件夹。";
inline constexpr wchar_t kFolderNotMadeText[] = L"无法创建这个文件夹。";
inline constexpr wchar_t kLogNotWrittenText[] = L"无法写入录制日志。";
inline constexpr wchar_t kRecordingFolderRuleText[] = L"录制只写入新的或空的文件夹。";
// A command line it cannot read: what is wrong, the usage line, and that it runs without
// recording.
inline constexpr wchar_t kRecordNeedsFolderText[] = L"--record 后面需要一个文件夹";
inline constexpr wchar_t kRecordTwiceText[] = L"--record 只能给一次";
inline constexpr wchar_t kRecordLimitNeedsSizeText[] =
    L"--record-limit 需要以 MB 为单位的大小：1 到 ";
inline constexpr wchar_t kRecordLimitAloneText[] = L"--record-limit 只能和 --record 一起用";
inline constexpr wchar_t kUnknownArgumentText[] = L"不认识的参数：";
inline constexpr wchar_t kUsageText[] = L"用法：";
inline constexpr wchar_t kRunsWithoutRecordingText[] = L"Tallovik 将不录制继续运行。";

// A second start while Tallovik runs brings the running one to the front; started with --record
// it also says why it does not record ("Tallovik is running already, and its board is in front
// now; this start does not record. To record a game, close the running Tallovik first, then
// start the recording again.").
inline constexpr wchar_t kAlreadyRunningNoRecordingText[] =
    L"Tallovik 已经在运行，记牌窗口已放到最前面。这次启动不会录制。\n\n"
    L"要录一局，请先关掉正在运行的 Tallovik，再重新开始录制。";

// The menu item, in the system menu and on a right click of the board, that puts the board and
// the deal back to waiting for a new deal ("count afresh").
inline constexpr wchar_t kRestartMenuText[] = L"重新记牌";

inline constexpr wchar_t kAboutCaption[] = L"关于";
inline constexpr wchar_t kProductNameText[] = L"Tallovik";
inline constexpr wchar_t kVersionText[] = L"V " TALLOVIK_VERSION_TEXT L"             ";
inline constexpr wchar_t kContactLabelText[] = L"联系方式： QQ      ";
inline constexpr wchar_t kWebSiteLabelText[] = L"网站：     ";
inline constexpr wchar_t kOkButtonText[] = L"确定";
inline constexpr wchar_t kUpdateButtonText[] = L"检查更新";

// The maker's details. The one web address serves both the about box's update button and its
// field, which shows it as it is written on paper, without the scheme, and whole at every dpi.
inline constexpr wchar_t kContactNumber[] = L"800012345";
inline constexpr wchar_t kCopyrightText[] = L"Copyright (C) 2026 Tallovik";
inline constexpr wchar_t kWebSiteAddress[] = L"https://example.com/tallovik";
inline constexpr const wchar_t* kWebSiteShownText = kWebSiteAddress + 8;  // after "https://"

}  // namespace tallovik
