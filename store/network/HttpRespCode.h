#pragma once
// Result codes of the game server; the client makes the negative ones and those from 100000.

namespace NetWork {

struct HttpRespCode {
  static constexpr int InProgress = -1;
  static constexpr int Queued = -1;
  static constexpr int ConnectionError = -2;
  static constexpr int Processing = -2;
  static constexpr int ProtocolError = -3;
  static constexpr int Initial = -3;
  static constexpr int DataProcessingError = -4;
  static constexpr int Error = -4;
  static constexpr int Aborted = -5;
  static constexpr int ConnectionTimedOut = -6;
  static constexpr int TimedOut = -7;
  static constexpr int Succ = 0;
  static constexpr int ServerError = 1000;
  static constexpr int SignError = 1099;
  static constexpr int ReLogin = 1100;
  static constexpr int BonusNotEnough = 1102;
  static constexpr int GemNotEnough = 1103;
  static constexpr int ReInvoteCode = 1113;
  static constexpr int ErrorInvoteCode = 1114;
  static constexpr int WithdrawCannotBeCancelled = 1119;
  static constexpr int Withdrawaling = 1126;
  static constexpr int WillStopServer = 1128;
  static constexpr int ServerStopped = 1129;
  static constexpr int LimitLogin = 1130;
  static constexpr int RepeatWithdrawal = 1138;
  static constexpr int ActivityEnd = 1140;
  static constexpr int LimitInvoteTimes = 1142;
  static constexpr int SelfInvoteCode = 1143;
  static constexpr int BothInvoteCode = 1144;
  static constexpr int ProgressionRecharge_ActivityEnd = 1145;
  static constexpr int Black = 1200;
  static constexpr int Frozen = 1203;
  static constexpr int NoAccount = 1204;
  static constexpr int CommonErrorCode = 20001;
  static constexpr int SerializeFail = 100000;
  static constexpr int UnZipFail = 100001;
  static constexpr int HttpClientError = 100002;
  static constexpr int SerializeFailEx = 100003;

  static constexpr bool IsActivityEndCode(int code) {
    return code == ActivityEnd || code == ProgressionRecharge_ActivityEnd;
  }
};

}  // namespace NetWork
