/*
 * Gives constant names to a fixed set of trigger strings; it holds no state and needs no instance.
 */
#pragma once
// CharTriggerRigFemaleVar: the trigger names of the girl's rig controller that animation events pass to
// GirlController::SetTriggerOnRig.
class CharTriggerRigFemaleVar {
public:
    // The value counts, not the constant's name: SetTriggerOnRig passes the string on to the rig
    // animator unchanged. Changing one here therefore means changing the trigger in the rig
    // controller and in the clips that send it.
    static constexpr const char* AniFemaleBlowKissCustomer = "ANI_Female_BlowKiss_Customer";
    static constexpr const char* AniFemaleIdleCustomer = "ANI_Female_Idle_Customer";
    static constexpr const char* AniFemalePoseFingerOnChinIn = "ANI_Female_PoseFingerOnChin_In";
    static constexpr const char* AniFemalePoseFrontHandOnShoulderIn = "ANI_Female_PoseFrontHandOnShoulder_In";
    static constexpr const char* AniFemalePoseHandOnChestIn = "ANI_Female_PoseHandOnChest_In";
    static constexpr const char* AniFemalePoseLeftHandOnChinIn = "ANI_Female_PoseLeftHandOnChin_In";
    static constexpr const char* AniFemaleSadCustomer = "ANI_Female_Sad_Customer";
    static constexpr const char* AniFemaleThumbsUpCustomer = "ANI_Female_ThumbsUp_Customer";
    static constexpr const char* AniFemaleVipIdle = "ANI_Female_VIP_Idle";
    static constexpr const char* AniFemaleWalkIn = "ANI_Female_Walk_In";
    static constexpr const char* AniFemaleWalkOut = "ANI_Female_Walk_Out";
};
