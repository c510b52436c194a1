// The operator's user information: call, categories, address and station kind as the new-contest dialog
// and the restart file store them, and as the Cabrillo header writes and imports them.
#pragma once

#include <string>

struct TUserInformation {
    std::string CallUsed, Qth, Class, Mode, Bands, Power, StationType;
    std::string Ops, StnCall, SubName, Addr1, Addr2, AddrCity, AddrState;
    std::string AddrPostal, EmailAddr, EmailSrvr, Section, County, Island, TimeCat;
    std::string Club, OverlayText;
    // The station's own number that the contest's exchange sends where its definition asks for one (a
    // member number); empty elsewhere.
    std::string StationNumber;
    bool Inside = false, Mobile = false, Rookie = false, BandLimited = false, TbWires = false;
    bool InStateClubChecked = false, HasClub = false, Assisted = false, DXpedition = false;
    bool Over50 = false, Under21 = false, IsYL = false, IsHQStation = false;
    // The call the operator chose to keep in a contest's messages though it is not the call used, as
    // "<contest name>,<call in the messages>,<call used>"; empty while there is none.
    std::string MessagesCallKept;
    // The contest whose messages the message template holds (its start laid them, or the operator
    // edited them while it ran); empty while the template is the installation's as shipped.
    std::string MessagesContest;
};
