#pragma once

namespace tallovik {

// The texts the windows show, as they stand.
inline constexpr wchar_t kMainCaption[] = L"TallovikV0.80";
// "Nothing bundled, no pop-ups, no plug-ins": a fixed line in the status bar.
inline constexpr wchar_t kStatusText[] = L"   无捆绑、无弹窗、无插件的三无绿色产品";

// Only when Tallovik.exe was started with --record: the caption while it records, the status
// line's texts while it records and once it stopped, and the message when it cannot start.
inline constexpr wchar_t kRecordingCaption[] = L"TallovikV0.80 - recording";
inline constexpr wchar_t kRecordingStatusText[] = L"   Recording...";
inline constexpr wchar_t kRecordingCapStatusText[] = L"   Recording stopped: size limit reached";
inline constexpr wchar_t kRecordingFailedStatusText[] = L"   Recording stopped: a write failed";
inline constexpr wchar_t kRecordingNotStartedText[] =
    L"Tallovik cannot record into this folder; it runs without recording.";

inline constexpr wchar_t kAboutCaption[] = L"关于";
inline constexpr wchar_t kProductNameText[] = L"Tallovik";
inline constexpr wchar_t kVersionText[] = L"V 0.80             ";
inline constexpr wchar_t kContactLabelText[] = L"联系方式： QQ      ";
inline constexpr wchar_t kWebSiteLabelText[] = L"网站：     ";
inline constexpr wchar_t kOkButtonText[] = L"确定";
inline constexpr wchar_t kUpdateButtonText[] = L"检查更新";

// The maker's details. The one web address serves both the about box's field and its update
// button.
inline constexpr wchar_t kContactNumber[] = L"800012345";
inline constexpr wchar_t kCopyrightText[] = L"Copyright (C) 2026 Tallovik";
inline constexpr wchar_t kWebSiteAddress[] = L"https://www.example.com/tallovik/";

}  // namespace tallovik
